#include "presentation/editors/answer/typed_text.h"

#include <algorithm>
#include <optional>

#include "authoring/commands/op_table.h"
#include "core/ui/paint_values.h"
#include "script/json.h"
#include "script/text.h"

namespace moon {
namespace {

/// The start of a text that begins with "[", up to the bracket that closes it.
std::optional<std::string_view> leadingList(std::string_view text) {
    int depth = 0;
    bool quoted = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"') quoted = !quoted;
        if (quoted) {
            if (c == '\\') ++at;
        } else if (c == '[') {
            ++depth;
        } else if (c == ']' && --depth == 0) {
            return text.substr(0, at + 1);
        }
    }
    return std::nullopt;
}

/// Where the list begins, in a text that is a word of `opTable` and a bracket.
std::optional<std::size_t> listOffset(std::string_view text) {
    const std::size_t bracket = text.find('[');
    if (bracket == std::string_view::npos) return std::nullopt;
    std::string_view word = text.substr(0, bracket);
    while (word.ends_with(' ')) word.remove_suffix(1);
    if (std::ranges::find(opTable, word) == std::end(opTable)) return std::nullopt;
    return bracket;
}

}  // namespace

bool passesLiveCheck(Lua& lua, std::string_view text) {
    const auto offset = listOffset(text);
    if (!offset) return true;
    const std::string plain = json::unescape(text.substr(*offset));
    const auto list = leadingList(plain);
    return list && json::decode2(lua, *list).isTable();
}

std::vector<std::string> textsToApply(std::string_view typed) {
    std::string text(typed);
    std::erase(text, '\r');
    if (text.ends_with(';')) text.pop_back();

    std::vector<std::string> pieces = split(text, ";\n");
    // A separator left behind a lone command would make its list unreadable, and so remove the field.
    const bool loneCommand = pieces.size() == 1 && listOffset(pieces.front());
    if (pieces.size() > 1 || loneCommand) return pieces;
    return {text};
}

bool isBookPictureLink(std::string_view text) {
    const auto holds = [text](std::string_view part) { return text.find(part) != std::string_view::npos; };
    return text.empty() || ((holds("http:") || holds("https:")) && isImageLink(text));
}

}  // namespace moon
