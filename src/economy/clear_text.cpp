/*
 * Cleans text in passes whose order matters: marks go first, then hyphens that open a line, then
 * those between blanks.
 */
#include "economy/clear_text.h"

#include "script/text.h"

namespace moon {
namespace {

bool isOneOf(std::string_view characters, char character) {
    return characters.find(character) != std::string_view::npos;
}

bool startsWithLoneHyphen(std::string_view text) {
    constexpr std::string_view kWhitespace = " \t\n\v\f\r";
    return text.size() >= 3 && isOneOf(kWhitespace, text[0]) && text[1] == '-' &&
           isOneOf(kWhitespace, text[2]);
}

// Both blanks are consumed and become plain spaces, so "a - - b" turns into "a — - b".
std::string dashLoneHyphens(std::string_view rest) {
    std::string result;
    while (!rest.empty()) {
        const bool lone = startsWithLoneHyphen(rest);
        result += lone ? " — " : rest.substr(0, 1);
        rest.remove_prefix(lone ? 3 : 1);
    }
    return result;
}

}  // namespace

std::string clear_text(std::string_view text) {
    std::string kept(text);
    std::erase_if(kept, [](char character) { return isOneOf("&`@{}", character); });
    if (kept.starts_with('-')) kept.replace(0, 1, "—");
    // Without the inner pass, "a\n- b" would lose its line break, as a newline counts as a blank.
    return dashLoneHyphens(krumoReplace(kept, "\n-", "\n—").text);
}

}  // namespace moon
