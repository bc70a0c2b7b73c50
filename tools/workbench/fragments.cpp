/*
 * Cuts the Russian texts of a book page into the pieces that a translator gets. Reader texts and
 * Lua scripts have separate splitters, since in a script quotes, double brackets and backslashes
 * decide where a text begins and ends. Both hand their raw pieces to one trimming function, which
 * drops those without a Russian letter. Page order is kept and repeats are left in for the caller
 * to deal with.
 */
#include "workbench/fragments.h"

#include <algorithm>
#include <optional>

#include "script/utf8.h"

namespace moon::workbench {
namespace {

// The range U+0410 to U+044F is contiguous and holds both cases. Ё (U+0401) and ё (U+0451) lie
// outside it.
constexpr struct {
    char32_t first = U'А';
    char32_t last = U'я';
} rus_abc_t;

bool isRussianLetter(char32_t code) {
    return code >= rus_abc_t.first && code <= rus_abc_t.last;
}

bool isDigit(char symbol) {
    return symbol >= '0' && symbol <= '9';
}

bool isLineBreak(char symbol) {
    return symbol == '\n' || symbol == '\r';
}

// Matches two characters, a backslash and a letter, not a real line feed.
bool startsWithEscapedLineBreak(std::string_view text) {
    return text.starts_with("\\n") || text.starts_with("\\r");
}

/// Trims the piece and adds it, unless it has no Russian letter.
void addQuestString(Fragments& fragments, std::string_view piece) {
    // Together with the loop below, this turns "- Иди! -" into "Иди!".
    while (!piece.empty() && !isRussianLetter(utf8::at(piece, 0).code)) {
        piece.remove_prefix(utf8::at(piece, 0).size);
    }
    if (piece.empty()) return;
    // Needs no check for an empty piece: it now begins with a Russian letter, where the loop stops
    // at the latest.
    for (;;) {
        const auto [code, size] = utf8::before(piece, piece.size());
        if (isRussianLetter(code) || code == U'?' || code == U'!' || code == U'.') break;
        piece.remove_suffix(size);
    }
    fragments.emplace_back(piece);
}

/// What the characters at one position of a script do to the fragment.
struct Mark {
    // Counts only if a fragment begins after the mark; otherwise the caller moves on by one byte.
    std::size_t size = 0;
    /// Whether a fragment begins after the mark when none was open before it, and when one was.
    bool opens = false;
    bool reopens = false;
};

/// Every mark closes the open fragment.
std::optional<Mark> markAt(std::string_view rest, bool fragmentOpen) {
    // Must come before the tests for a plain quote and a plain backslash, which would treat the
    // two characters separately.
    if (rest.starts_with("\\\"")) return Mark{.size = 2, .opens = true, .reopens = true};
    if (rest.starts_with("[[")) return Mark{.size = 2, .opens = true};
    if (rest.starts_with("]]")) return Mark{.size = 1};
    if (rest.front() == '"') return Mark{.size = 1, .opens = true};
    // Inside a text these only cut it, and the rest goes on as a new fragment. Outside they open
    // nothing.
    if (isLineBreak(rest.front()) || isDigit(rest.front())) return Mark{.size = 1, .reopens = true};
    if (rest.front() != '\\') return std::nullopt;
    // In an open fragment the escaped character is skipped with its backslash, so the "n" of "\n"
    // does not get into the next piece. The size check covers a backslash at the very end.
    const std::size_t escaped = fragmentOpen && rest.size() > 1 ? utf8::at(rest, 1).size : 0;
    return Mark{.size = 1 + escaped, .reopens = true};
}

void append(Fragments& fragments, Fragments more) {
    std::ranges::move(more, std::back_inserter(fragments));
}

void addText(Fragments& fragments, const Value& text) {
    append(fragments, splitTextForStrings(text.toText().value_or("")));
}

/// The last element of each group of `groupSize`.
void addGroupEnds(Fragments& fragments, const Table& list, int groupSize) {
    // Lua positions count from 1, so groups of 3 give positions 3, 6 and so on. An incomplete last
    // group is left out.
    for (int position = groupSize; position <= list.size(); position += groupSize) {
        addText(fragments, list[position]);
    }
}

}  // namespace

Fragments splitTextForStrings(std::string_view text) {
    Fragments fragments;
    std::size_t start = 0;
    for (std::size_t offset = 0; offset < text.size(); ++offset) {
        // Going byte by byte is enough: the cutting characters are ASCII, and the bytes of a
        // Russian letter in UTF-8 are all 0x80 or above.
        const char symbol = text[offset];
        const bool escape = startsWithEscapedLineBreak(text.substr(offset));
        if (!escape && !isLineBreak(symbol) && !isDigit(symbol) && symbol != '"' && symbol != '+') continue;
        addQuestString(fragments, text.substr(start, offset - start));
        // Skips the second character of the escape. In "Да\nНет" the backslash is at byte 4, so
        // the next piece starts at 6.
        if (escape) ++offset;
        start = offset + 1;
    }
    // No mark follows the last piece, so it is added here.
    addQuestString(fragments, text.substr(start));
    return fragments;
}

Fragments splitCodeForStrings(std::string_view code) {
    Fragments fragments;
    std::optional<std::size_t> start;
    std::size_t offset = 0;
    while (offset < code.size()) {
        // For `"Есть 3 яблока"` the first quote opens a fragment, the digit closes "Есть" and
        // reopens, and the last quote closes "яблока" without opening another.
        if (const auto mark = markAt(code.substr(offset), start.has_value())) {
            if (start) addQuestString(fragments, code.substr(*start, offset - *start));
            const bool opens = start ? mark->reopens : mark->opens;
            offset += opens ? mark->size : 1;
            // Set after offset has moved, so the new fragment begins behind the mark.
            start = opens ? std::optional(offset) : std::nullopt;
        } else {
            const auto character = utf8::at(code, offset);
            // Russian outside quotes, as in a Lua comment, opens a fragment at its first letter.
            if (!start && isRussianLetter(character.code)) start = offset;
            offset += character.size;
        }
    }
    return fragments;
}

Fragments fragmentsOfPage(const Value& page) {
    Fragments fragments;
    addText(fragments, page["text"]);
    for (const Value& answer : page["answers"].asTable()) {
        addText(fragments, answer["text"]);
        // In these lists the text is the last element of each group: of two here and in var_show,
        // of three in widget.
        addGroupEnds(fragments, answer["var_str_set"].asTable(), 2);
        addGroupEnds(fragments, answer["var_show"].asTable(), 2);
        addGroupEnds(fragments, answer["widget"].asTable(), 3);
        for (const char* script : {"lua_do", "lua_if", "lua_text"}) {
            append(fragments, splitCodeForStrings(answer[script].asText().value_or("")));
        }
    }
    return fragments;
}

}  // namespace moon::workbench
