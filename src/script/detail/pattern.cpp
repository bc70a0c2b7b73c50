/*
 * Compiles a pattern in one pass from left to right into a flat list of items, and tells whether a
 * character belongs to an item's set. The `Pattern` constructor strips an anchoring "^" and hands
 * the rest to a `Parser`, which consumes a view from its front and writes items and the capture
 * count straight into the pattern. A stack of open captures pairs each ")" with the latest "(".
 * Classes stay letters in the set; `CharacterSet::contains` resolves them through ICU when a
 * character is tested.
 */
#include "script/detail/pattern.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <vector>

#include "script/lua.h"

namespace moon::detail {
namespace {

constexpr std::size_t kLongestPattern = 128 << 10;
constexpr std::string_view kClassLetters = "acdlpsuwxzACDLPSUWXZ";

bool inClass(char lowerCaseLetter, char32_t code, Unit unit) {
    // A byte from 0x80 up is only a piece of a character, so it is in no class, and every
    // complement such as "%A" accepts it.
    if (unit == Unit::Byte && code >= 0x80) return false;
    const auto character = static_cast<UChar32>(code);
    switch (lowerCaseLetter) {
        case 'a': return utf8::isLetter(code);
        case 'c': return u_charType(character) == U_CONTROL_CHAR;
        case 'd': return u_isdigit(character);
        case 'l': return u_islower(character);
        // ICU counts "$" and "+" as symbols, not punctuation, so both masks are needed for "%p" to
        // accept them.
        case 'p': return (U_GET_GC_MASK(character) & (U_GC_P_MASK | U_GC_S_MASK)) != 0;
        case 's': return u_isUWhiteSpace(character);
        case 'u': return u_isupper(character);
        case 'w': return utf8::isLetterOrDigit(code);
        // ICU also takes fullwidth forms for hexadecimal digits; the bound keeps "%x" to ASCII.
        case 'x': return code < 0x80 && u_isxdigit(character);
        // Only "z" gets here, as `addEscaped` lets no other letter without a case into the
        // classes.
        default: return code == 0;
    }
}

class Parser {
public:
    using Item = Pattern::Item;
    using Kind = Pattern::Kind;
    using Repeat = Pattern::Repeat;

    Parser(std::string_view source, Pattern& pattern) : rest_(source), pattern_(pattern) {}

    void parse() {
        while (!rest_.empty()) pattern_.items.push_back(item());
        if (!openCaptures_.empty()) throw ScriptError("unfinished capture");
    }

private:
    // The order of the tests matters: "()" has to be tried before "(", and "%b", "%f" and "%1"
    // before `single`, which would take them for escaped characters.
    Item item() {
        if (take("()")) return {.kind = Kind::Position, .capture = newCapture()};
        if (take("("))
            return {.kind = Kind::OpenCapture, .capture = openCaptures_.emplace_back(newCapture())};
        if (take(")")) return closeCapture();
        // Only a "$" that ends the pattern is an anchor. In "a$b" it falls through to `single` as
        // an ordinary character.
        if (rest_ == "$" && take("$")) return {.kind = Kind::End};
        if (take("%b")) return balanced();
        if (take("%f")) return frontier();
        if (rest_.size() > 1 && rest_[0] == '%' && rest_[1] >= '0' && rest_[1] <= '9') return backReference();
        // Read before the item is built, because the initialisers below run in the order of the
        // fields, where `repeat` precedes `set`. Only these items take a repeat: in "(a)*" the "*"
        // becomes a character of its own.
        CharacterSet set = single();
        return {.repeat = repeat(), .set = std::move(set)};
    }

    int newCapture() {
        // Numbers follow the opening brackets: in "((a)b)" the outer capture is 0 and the inner
        // one 1, though the inner one closes first.
        if (pattern_.captureCount == Pattern::kMaxCaptures) throw ScriptError("too many captures");
        return pattern_.captureCount++;
    }

    Item closeCapture() {
        if (openCaptures_.empty()) throw ScriptError("invalid pattern capture");
        const int capture = openCaptures_.back();
        openCaptures_.pop_back();
        return {.kind = Kind::CloseCapture, .capture = capture};
    }

    Item balanced() {
        constexpr const char* kFault = "unbalanced pattern";
        // Initialisers in braces run from left to right, so the first character read is the
        // opening one.
        return {.kind = Kind::Balanced, .opening = next(kFault), .closing = next(kFault)};
    }

    Item frontier() {
        if (!take("[")) throw ScriptError("missing '[' after '%f' in pattern");
        return {.kind = Kind::Frontier, .set = bracketed()};
    }

    Item backReference() {
        const int capture = rest_[1] - '1';
        rest_.remove_prefix(2);
        // "%1" means capture 0, and "%0" gives -1 and is refused. So is a capture that is still
        // open, as in "(a%1)", since its end is not known yet.
        if (capture < 0 || capture >= pattern_.captureCount || std::ranges::count(openCaptures_, capture)) {
            throw ScriptError("invalid capture index");
        }
        return {.kind = Kind::BackReference, .capture = capture};
    }

    CharacterSet single() {
        // An empty set that is negated accepts everything.
        if (take(".")) return {.negated = true};
        if (take("[")) return bracketed();
        constexpr const char* kFault = "malformed pattern (ends with '%')";
        CharacterSet set;
        if (take("%")) {
            addEscaped(set, next(kFault));
        } else {
            const char32_t code = next(kFault);
            set.ranges.emplace_back(code, code);
        }
        return set;
    }

    /// After the "[". Where the set ends and what it holds are read apart, as the interpreter
    /// reads them, so that a range may end in a "%": "[a-%]]" holds the range and "]".
    CharacterSet bracketed() {
        CharacterSet set{.negated = take("^")};
        const std::vector<char32_t> content = setContent();
        for (std::size_t at = 0; at < content.size(); ++at) {
            if (content[at] == '%') {
                // A "%" that a range has left last escapes the closing "]".
                addEscaped(set, ++at < content.size() ? content[at] : U']');
            } else if (at + 2 < content.size() && content[at + 1] == '-') {
                set.ranges.emplace_back(content[at], content[at + 2]);
                // With the loop's own step this passes the whole range, its end included. In "[
                // -%%]" the range runs from the space to the first "%", and the second is left
                // alone. In "[a-]" nothing follows the "-", so both characters stand for
                // themselves.
                at += 2;
            } else {
                set.ranges.emplace_back(content[at], content[at]);
            }
        }
        return set;
    }

    /// Up to the "]" that ends the set, which is taken. The first character never ends it, nor
    /// one that follows a "%".
    std::vector<char32_t> setContent() {
        constexpr const char* kFault = "malformed pattern (missing ']')";
        std::vector<char32_t> content;
        do {
            content.push_back(next(kFault));
            if (content.back() == '%' && !rest_.empty()) content.push_back(next(kFault));
        } while (!take("]"));
        return content;
    }

    static void addEscaped(CharacterSet& set, char32_t code) {
        // The bound comes before the cast, which would cut U+0161 down to 0x61 and turn it into
        // the class "a". Escaped characters that name no class, as in "%.", stand for themselves.
        if (code < 0x80 && kClassLetters.find(static_cast<char>(code)) != kClassLetters.npos) {
            set.classes += static_cast<char>(code);
        } else {
            set.ranges.emplace_back(code, code);
        }
    }

    Repeat repeat() {
        if (take("?")) return Repeat::Optional;
        if (take("*")) return Repeat::Longest;
        if (take("+")) return Repeat::LongestNotEmpty;
        return take("-") ? Repeat::Shortest : Repeat::Once;
    }

    // Leaves the rest untouched when the token does not match, so that calls can be chained as
    // alternatives.
    bool take(std::string_view token) {
        if (!rest_.starts_with(token)) return false;
        rest_.remove_prefix(token.size());
        return true;
    }

    char32_t next(const char* faultAtEnd) {
        if (rest_.empty()) throw ScriptError(faultAtEnd);
        const auto [code, size] = characterAt(rest_, 0, pattern_.unit);
        rest_.remove_prefix(size);
        return code;
    }

    std::string_view rest_;
    // Its `unit` must be set before parsing starts, because `next` splits the source by it.
    Pattern& pattern_;
    std::vector<int> openCaptures_;
};

}  // namespace

bool CharacterSet::contains(char32_t code, Unit unit) const {
    for (const auto& [first, last] : ranges) {
        // A range whose ends are reversed holds nothing. The first hit decides, as ranges and
        // classes add up to one set.
        if (code >= first && code <= last) return !negated;
    }
    for (const char letter : classes) {
        // Capitals precede small letters in ASCII: "D" is 68, below 97, and becomes 68 - 65 + 97 =
        // 100, "d".
        const bool complement = letter < 'a';
        const char lowerCase = complement ? static_cast<char>(letter - 'A' + 'a') : letter;
        if (inClass(lowerCase, code, unit) != complement) return !negated;
    }
    return negated;
}

Pattern::Pattern(std::string_view source, Unit characterUnit, Caret caret)
    : unit(characterUnit), anchored(caret == Caret::Anchors && source.starts_with('^')) {
    // Checked before parsing, so an overlong source costs no items.
    if (source.size() > kLongestPattern) throw ScriptError("pattern too complex");
    Parser(source.substr(anchored ? 1 : 0), *this).parse();
}

}  // namespace moon::detail
