/*
 * Finds the string literals of C++ source with a small tokenizer instead of a full parser. The
 * scanner eats the source from the front, one token at a time, and remembers the last two tokens.
 * From these it tells whether a literal continues the one before it and which name stands before
 * its bracket. Whitespace and comments are not remembered, so they separate neither adjacent
 * literals nor a name from its literal.
 */
#include "literals/string_literals.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>

namespace moon {
namespace {

bool isWordCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool isOneOf(std::string_view word, std::initializer_list<std::string_view> words) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// Counts the bytes that follow the lead byte, then puts six bits into each. For U+0416 one byte
// follows: 0xC0 | 0x10 gives 0xD0, and 0x80 | 0x16 gives 0x96.
void appendUtf8(std::string& text, std::uint32_t code) {
    constexpr unsigned kLeads[] = {0x00, 0xC0, 0xE0, 0xF0};
    int following = (code >= 0x80) + (code >= 0x800) + (code >= 0x10000);
    text += static_cast<char>(kLeads[following] | code >> 6 * following);
    while (following-- > 0) text += static_cast<char>(0x80 | (code >> 6 * following & 0x3F));
}

// The source must outlive the scanner, as rest_ and the remembered tokens are views into it.
class Scanner {
public:
    explicit Scanner(std::string_view source) : rest_(source) {}

    // Callable on a temporary only, because it moves the result out. The loop ends because
    // readToken takes at least one character each time.
    std::vector<StringLiteral> run() && {
        while (!rest_.empty()) readToken();
        return std::move(literals_);
    }

private:
    void readToken() {
        const char next = rest_.front();
        if (std::isspace(static_cast<unsigned char>(next))) {
            take(1);
        } else if (rest_.starts_with("//")) {
            takeUntil("\n");
        } else if (rest_.starts_with("/*")) {
            take(2);
            takeUntil("*/");
        } else if (next == '"') {
            // The literal is opened before its text is read, so that line_ is still the line on
            // which it begins.
            std::string& text = openLiteral();
            text += readQuoted('"');
        } else if (next == '\'') {
            // The content is dropped, but it has to be read: the quote in '"' would otherwise open
            // a string.
            readQuoted('\'');
            remember("'");
        } else if (isWordCharacter(next)) {
            readWord();
        } else {
            remember(take(1));
        }
    }

    void readWord() {
        // In a number such as 20'000 the apostrophe opens no character literal.
        const bool isNumber = std::isdigit(static_cast<unsigned char>(rest_.front()));
        const auto belongs = [isNumber](char c) { return isWordCharacter(c) || (isNumber && c == '\''); };
        const std::string_view word =
            take(std::find_if_not(rest_.begin(), rest_.end(), belongs) - rest_.begin());

        // A prefix counts as part of the literal only when the quote follows at once. It is not
        // remembered, so u8"a" u8"b" still join and the name in Rus(u8"a") is still found.
        const bool beforeQuote = rest_.starts_with('"');
        if (beforeQuote && isOneOf(word, {"R", "u8R", "uR", "UR", "LR"})) {
            std::string& text = openLiteral();
            text += readRaw();
        } else if (!beforeQuote || !isOneOf(word, {"u8", "u", "U", "L"})) {
            remember(word);
        }
    }

    /// The text that the coming piece belongs to: the last literal's when nothing stands between them.
    std::string& openLiteral() {
        // Stands for a whole literal, whatever its text or prefix. No other branch remembers a
        // double quote, so finding it in last_ means that the previous token was a string.
        constexpr std::string_view kLiteralToken = "\"";
        if (last_ != kLiteralToken) {
            // In `m.Rus("...")` the last two tokens are "Rus" and "(". In `(("...")` a bracket
            // comes before the bracket, so the callee stays empty.
            const bool inCall = last_ == "(" && !beforeLast_.empty() && isWordCharacter(beforeLast_.front());
            literals_.push_back({.line = line_, .callee = std::string(inCall ? beforeLast_ : "")});
        }
        remember(kLiteralToken);
        return literals_.back().text;
    }

    // Escapes stay as they are. For R"re(a)re" the delimiter is "re", and the text runs up to
    // `)re"`.
    std::string_view readRaw() {
        take(1);
        const std::string delimiter(takeUntil("("));
        return takeUntil(")" + delimiter + '"');
    }

    std::string readQuoted(char quote) {
        take(1);
        std::string text;
        while (!rest_.empty()) {
            const char c = take(1).front();
            // A line feed ends an unclosed literal, so one stray quote cannot swallow the rest of
            // the source.
            if (c == quote || c == '\n') break;
            if (c == '\\') {
                appendEscape(text);
            } else {
                text += c;
            }
        }
        return text;
    }

    // Called with the backslash already taken.
    void appendEscape(std::string& text) {
        if (rest_.empty()) return;
        // Octal escapes have up to three digits: "\101" gives 65, the letter A.
        if (rest_.front() >= '0' && rest_.front() <= '7') {
            text += static_cast<char>(readNumber(8, 3));
            return;
        }
        constexpr std::string_view kLetters = "abfnrtv";
        constexpr std::string_view kControls = "\a\b\f\n\r\t\v";
        switch (const char kind = take(1).front()) {
            // A backslash at the end of a line joins it with the next and adds nothing to the
            // text.
            case '\n': break;
            case 'x': text += static_cast<char>(readNumber(16, 2)); break;
            case 'u': appendUtf8(text, readNumber(16, 4)); break;
            case 'U': appendUtf8(text, readNumber(16, 8)); break;
            // The two tables run in parallel: "n" is at index 3 in both. Any other character, such
            // as a quote or a backslash, stands for itself.
            default: text += kLetters.find(kind) < kLetters.size() ? kControls[kLetters.find(kind)] : kind;
        }
    }

    std::uint32_t readNumber(int base, std::size_t maxDigits) {
        const std::string_view digits = rest_.substr(0, maxDigits);
        std::uint32_t number = 0;
        // Takes as many characters as from_chars could read, so a shorter number leaves what
        // follows it in place.
        take(std::from_chars(digits.data(), digits.data() + digits.size(), number, base).ptr - digits.data());
        return number;
    }

    // All reading goes through here, which keeps line_ right. A count beyond the end takes what is
    // left.
    std::string_view take(std::size_t count) {
        const std::string_view taken = rest_.substr(0, count);
        rest_.remove_prefix(taken.size());
        line_ += static_cast<int>(std::count(taken.begin(), taken.end(), '\n'));
        return taken;
    }

    /// Takes `end` too, and gives what stood before it.
    std::string_view takeUntil(std::string_view end) {
        // When `end` is missing, find gives npos and the whole rest is taken; the second take then
        // gets nothing.
        const std::string_view taken = take(rest_.find(end));
        take(end.size());
        return taken;
    }

    void remember(std::string_view token) {
        beforeLast_ = last_;
        last_ = token;
    }

    std::string_view rest_;
    int line_ = 1;
    std::string_view last_;
    std::string_view beforeLast_;
    std::vector<StringLiteral> literals_;
};

}  // namespace

std::vector<StringLiteral> findStringLiterals(std::string_view source) {
    return Scanner(source).run();
}

}  // namespace moon
