#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "script/utf8.h"

namespace moon::detail {

/// What a pattern takes for one character: `string` works on bytes, `utf8` on code points.
enum class Unit { Byte, CodePoint };

inline utf8::Character characterAt(std::string_view text, std::size_t offset, Unit unit) {
    const auto byte = static_cast<unsigned char>(text[offset]);
    return unit == Unit::Byte || byte < 0x80 ? utf8::Character{byte, 1} : utf8::at(text, offset);
}

/// What one position of a pattern accepts: a character, ".", a class such as "%a", or "[...]".
struct CharacterSet {
    bool contains(char32_t code, Unit unit) const;

    std::vector<std::pair<char32_t, char32_t>> ranges;
    /// The letters of the classes; a capital stands for the complement.
    std::string classes;
    bool negated = false;
};

/// A Lua 5.1 pattern, parsed.
struct Pattern {
    static constexpr int kMaxCaptures = 32;

    enum class Kind { Single, OpenCapture, CloseCapture, Position, BackReference, Balanced, Frontier, End };
    enum class Repeat { Once, Optional, Longest, LongestNotEmpty, Shortest };

    struct Item {
        Kind kind = Kind::Single;
        Repeat repeat = Repeat::Once;
        CharacterSet set;
        int capture = 0;
        /// Of "%bxy".
        char32_t opening = 0;
        char32_t closing = 0;
    };

    /// `gmatch` and `split` take a leading "^" for an ordinary character.
    enum class Caret { Anchors, Literal };

    /// Throws a `ScriptError` for a malformed pattern.
    Pattern(std::string_view source, Unit characterUnit, Caret caret = Caret::Literal);

    Unit unit;
    bool anchored = false;
    int captureCount = 0;
    std::vector<Item> items;
};

}  // namespace moon::detail
