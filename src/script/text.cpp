/*
 * Stateless text helpers: splitting by a Lua pattern, a blank test, and literal replacement that
 * matches whole UTF-8 characters.
 */
#include "script/text.h"

#include "script/detail/matcher.h"
#include "script/lua.h"
#include "script/utf8.h"

namespace moon {

std::vector<std::string> split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    try {
        const detail::Pattern pattern(separator, detail::Unit::Byte);
        detail::Matcher(pattern, text).split([&](std::string_view piece) { pieces.emplace_back(piece); });
    } catch (const ScriptError&) {
        // Also drops pieces gathered before the error, so the result is the whole text, or nothing
        // for an empty one.
        pieces.assign(text.empty() ? 0 : 1, std::string(text));
    }
    return pieces;
}

bool isBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

Replaced krumoReplace(std::string_view text, std::string_view search, std::string_view replacement) {
    Replaced result;
    for (std::size_t found; !search.empty() && (found = utf8::findOffset(text, search)) != text.npos;) {
        result.text.append(text.substr(0, found)).append(replacement);
        ++result.count;
        // Inserted text is not searched again: replacing "aa" by "a" in "aaa" gives "aa" with a
        // count of 1.
        text.remove_prefix(found + search.size());
    }
    result.text += text;
    return result;
}

}  // namespace moon
