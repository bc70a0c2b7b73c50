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
    /// whose keys are positions with few gaps is written as a list, any other as an object with text
    /// keys, and an empty table as `[]`, never as `{}`.
    enum class Shape {
        /// Whatever a book's scripts, the server or the workbench put in it, so any table.
        Table,
        /// Entries at positions from 1, written as a list: a history, a part of one.
        List,
        /// Pages under their ids: a list, or an object of ids when the book has wide gaps.
        Pages,
        /// Entries under names, written as an object, or as `[]` while it is empty.
        Record,
        /// A record that carries the reader's id and bookmark balance.
        Profile,
    };
    /// What the names of a record's entries must be.
    enum class Names {
        Any,
        /// A book id in decimals.
        BookIds,
        /// A page number, or a page number, "_" and a thread: "15", "15_2".
        Visits,
    };
    /// What a record's entries must be.
    enum class Entries { Any, Tables, Texts, Marks };

    Kind kind = Kind::Text;
    /// False for a key under which the app writes an empty text as an ordinary value: no text is
    /// damage there, so the key is never taken from its twin.
    bool restorable = true;
    // Numbers only.
    bool whole = false;
    double least = -std::numeric_limits<double>::infinity();
    double most = std::numeric_limits<double>::infinity();
    // JSON only.
    Shape shape = Shape::Table;
    Names names = Names::Any;
    Entries entries = Entries::Any;

    bool operator==(const KeyRule&) const = default;
};

namespace key_rule {

inline constexpr KeyRule text{};
/// A text that may be empty: a logged-out e-mail, a book without a cover.
inline constexpr KeyRule anyText{.restorable = false};
inline constexpr KeyRule wholeNumber(double least, double most = std::numeric_limits<double>::infinity()) {
    return {.kind = KeyRule::Kind::Number, .whole = true, .least = least, .most = most};
}
inline constexpr KeyRule number(double least, double most) {
    return {.kind = KeyRule::Kind::Number, .least = least, .most = most};
}
inline constexpr KeyRule shaped(KeyRule::Shape shape) {
    return {.kind = KeyRule::Kind::Json, .shape = shape};
}
inline constexpr KeyRule record(KeyRule::Names names, KeyRule::Entries entries = KeyRule::Entries::Any) {
    return {.kind = KeyRule::Kind::Json, .shape = KeyRule::Shape::Record, .names = names, .entries = entries};
}
inline constexpr KeyRule record(KeyRule::Entries entries) {
    return record(KeyRule::Names::Any, entries);
}
/// A set of pages seen: a visit's name, marked true.
inline constexpr KeyRule visits = record(KeyRule::Names::Visits, KeyRule::Entries::Marks);

}  // namespace key_rule

/// The rule of a key that the app stores, from one table of global keys and one of a book's keys.
/// A key that neither names holds any text that is not blank.
KeyRule ruleOf(std::string_view key);

/// Whether the key is one that the tables name.
bool isKnownKey(std::string_view key);

/// Whether the text may stand under a key of the rule: not blank where the app never writes a blank
/// text, and a number where one belongs. JSON is judged once it is decoded.
bool holdsText(const KeyRule& rule, std::string_view text);

/// The number in the text when it is written as the app writes numbers, in decimals, and keeps the
/// rule. Hexadecimal, infinity and blanks around it are no number here.
std::optional<double> storedNumber(const KeyRule& rule, std::string_view text);

/// How a decoded JSON value stands under a key of the rule.
enum class Holding {
    /// As the app writes it.
    Whole,
    /// A table of the right form whose entries break the rule: what the typed views can take from it
    /// is more than nothing.
    Flawed,
    /// Not a table, or one of a form that the app never writes there: nothing to go on.
    Useless,
};

/// Judges the value decoded from `text`, whose outermost brackets tell an empty object from an empty
/// list. Any JSON may stand under a key that holds no JSON of its own.
Holding holdingOf(const KeyRule& rule, std::string_view text, const Value& value);

}  // namespace moon
