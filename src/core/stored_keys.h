#pragma once

#include <limits>
#include <optional>
#include <string_view>

#include "script/value.h"

namespace moon {

/// What a stored key must hold. A value that breaks its rule is damage, which the key's twin mends.
struct KeyRule {
    enum class Kind { Text, Number, Json };

    /// The tables that JSON keys hold. Keys come back from JSON as the writer left them: a table
    /// whose keys are positions is written as a list, any other as an object with text keys.
    enum class Shape {
        Table,
        /// Entries at positions from 1, with gaps: a history, or a part of a book.
        List,
        /// Entries under names. An empty table is one, a list of entries is not.
        Record,
        /// A record that carries the reader's id and bookmark balance.
        Profile,
    };

    Kind kind = Kind::Text;
    // Numbers only.
    bool whole = false;
    double least = -std::numeric_limits<double>::infinity();
    double most = std::numeric_limits<double>::infinity();
    // JSON only.
    Shape shape = Shape::Table;

    bool operator==(const KeyRule&) const = default;
};

namespace key_rule {

inline constexpr KeyRule text{};
inline constexpr KeyRule wholeNumber(double least, double most = std::numeric_limits<double>::infinity()) {
    return {.kind = KeyRule::Kind::Number, .whole = true, .least = least, .most = most};
}
inline constexpr KeyRule number(double least, double most) {
    return {.kind = KeyRule::Kind::Number, .least = least, .most = most};
}
inline constexpr KeyRule shaped(KeyRule::Shape shape) {
    return {.kind = KeyRule::Kind::Json, .shape = shape};
}

}  // namespace key_rule

/// The rule of a key that the app stores, from one table of global keys and one of a book's keys.
/// A key that neither names holds any text that is not blank.
KeyRule ruleOf(std::string_view key);

/// Whether the key is one that the tables name.
bool isKnownKey(std::string_view key);

/// Whether the text may stand under a key of the rule: not blank, and a number where one belongs.
/// JSON is judged once it is decoded.
bool holdsText(const KeyRule& rule, std::string_view text);

/// The number in the text when it is written as the app writes numbers, in decimals, and keeps the
/// rule. Hexadecimal, infinity and blanks around it are no number here.
std::optional<double> storedNumber(const KeyRule& rule, std::string_view text);

/// Whether a decoded value may stand under a key of the rule. Any JSON may stand under a key that
/// holds no JSON of its own.
bool holdsValue(const KeyRule& rule, const Value& value);

}  // namespace moon
