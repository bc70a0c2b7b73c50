#pragma once

#include <concepts>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace moon {

namespace detail {
struct Anchor;
struct Stack;
}  // namespace detail

class Value;
struct CallResult;
struct TableEntry;
using Values = std::vector<Value>;

template <typename T>
concept Numeric = std::is_arithmetic_v<T> && !std::same_as<T, bool> && !std::same_as<T, char>;

enum class ValueType { Nil, Boolean, Number, Text, Table, Function, Other };

/// A table's key as a parameter: a name, a number or any value. It borrows; never store one.
class TableKey {
public:
    TableKey(const char* name) : key_(std::string_view(name)) {}
    TableKey(std::string_view name) : key_(name) {}
    TableKey(const std::string& name) : key_(std::string_view(name)) {}
    TableKey(Numeric auto number) : key_(static_cast<double>(number)) {}
    TableKey(const Value& value) : key_(&value) {}

private:
    friend detail::Stack;
    std::variant<std::string_view, double, const Value*> key_;
};

/// A handle to a Lua table. Copies share the table and keep it alive, and a const handle still
/// writes, as a const pointer does. Access is raw, so no script runs and nothing throws.
///
/// The default handle, and any handle that has outlived its `Lua`, is "no table": it is false,
/// reads as empty and ignores writes. Lists count from 1.
class Table {
public:
    class Iterator;
    struct End {};

    Table() = default;

    explicit operator bool() const;
    /// True for the same table, as in Lua. `table::compare` looks at the contents.
    bool operator==(const Table& other) const { return identity() == other.identity(); }
    /// Tells living tables apart, for use as a key. Null for no table.
    const void* identity() const;

    Value get(TableKey key) const;
    Value operator[](TableKey key) const;
    /// Nil removes the entry. A key that is nil or not a number (NaN) is ignored.
    void set(TableKey key, const Value& value) const;
    void erase(TableKey key) const;
    /// The table under the key; whatever else is there is first replaced by a new, empty one.
    Table ensureTable(TableKey key) const;

    // These allocate nothing, for walks over a whole book.
    ValueType typeOf(TableKey key) const;
    /// True when the entry is neither nil nor false.
    bool has(TableKey key) const;
    /// The entry when it is a text. The view holds until the entry changes or a script runs.
    std::optional<std::string_view> textView(TableKey key) const;

    /// The length of the list, as `#` gives it.
    int size() const;
    /// True when there is no entry of any kind.
    bool empty() const;
    void append(const Value& value) const;
    /// Moves later entries up. A position outside the list means its nearer end.
    void insert(int position, const Value& value) const;
    /// Moves later entries down and returns the removed one; nil for a position outside the list.
    Value remove(int position) const;
    /// Removes every entry, in place.
    void clear() const;

    /// `for (const Value& entry : table)` reads the list entries, live, up to the first gap.
    Iterator begin() const;
    End end() const { return {}; }
    /// The list entries up to the first gap, as they are now.
    Values values() const;
    /// All entries as they are now: the list, then other numbers ascending, then names in byte
    /// order, then the rest. `for (const auto& [key, value] : table.entries())` may change the table.
    std::vector<TableEntry> entries() const;

    /// Only scripts feel a metatable. No table removes it.
    void setMetatable(const Table& metatable) const;

private:
    friend detail::Stack;
    friend Value;
    explicit Table(std::shared_ptr<const detail::Anchor> anchor) : anchor_(std::move(anchor)) {}

    std::shared_ptr<const detail::Anchor> anchor_;
};

/// Any Lua value. Nil, booleans, numbers and texts need no `Lua`; tables and functions are shared
/// handles, harmless once their `Lua` has gone.
///
/// `asX` answers only for a value of that type. `toX` also converts, as Lua would.
class Value {
public:
    Value() = default;
    Value(std::nullopt_t) {}
    Value(std::same_as<bool> auto flag) : data_(flag) {}
    Value(Numeric auto number) : data_(static_cast<double>(number)) {}
    Value(const char* text) : data_(std::string(text)) {}
    Value(std::string_view text) : data_(std::string(text)) {}
    Value(std::string text) : data_(std::move(text)) {}
    /// No table gives nil.
    Value(const Table& table);
    template <typename T>
    Value(const std::optional<T>& value) : Value(value ? Value(*value) : Value()) {}

    ValueType type() const;
    bool isNil() const { return type() == ValueType::Nil; }
    bool isBoolean() const { return type() == ValueType::Boolean; }
    bool isNumber() const { return type() == ValueType::Number; }
    bool isText() const { return type() == ValueType::Text; }
    bool isTable() const { return type() == ValueType::Table; }
    bool isFunction() const { return type() == ValueType::Function; }

    /// False only for nil and false; 0 and "" are true.
    bool truthy() const;
    /// Lua's `value or fallback`.
    Value orElse(const Value& fallback) const { return truthy() ? *this : fallback; }

    std::optional<double> asNumber() const;
    /// A number that is whole and fits.
    std::optional<int> asInt() const;
    std::optional<std::string> asText() const;
    /// No table for anything but a table.
    Table asTable() const;
    /// The text without a copy, for as long as this value lives; empty for anything but a text.
    std::string_view view() const&;
    std::string_view view() const&& = delete;

    /// A number, or a text that reads as one.
    std::optional<double> toNumber() const;
    /// A number, or a text that reads as one, that is whole and fits.
    std::optional<int> toInt() const;
    /// A text, or the text form of a number: what `..` accepts.
    std::optional<std::string> toText() const;
    /// The text form of anything: also "nil", "true", "false", "table" and "function".
    std::string textForm() const;

    /// The entry of a table; nil for anything else, so `reply["book"]["id"]` is always safe.
    Value operator[](TableKey key) const;

    /// Calls a function under protection and within the limits of its `Lua`.
    CallResult call(const Values& arguments = {}) const;

    /// Lua's raw equality: 5 differs from "5", and a table equals only itself.
    friend bool operator==(const Value& left, const Value& right);

private:
    friend detail::Stack;
    using Shared = std::shared_ptr<const detail::Anchor>;

    std::variant<std::monostate, bool, double, std::string, Shared> data_;
};

struct TableEntry {
    Value key;
    Value value;
};

class Table::Iterator {
public:
    const Value& operator*() const { return value_; }
    Iterator& operator++();
    bool operator==(End) const { return value_.isNil(); }

private:
    friend Table;
    explicit Iterator(Table table) : table_(std::move(table)) { ++*this; }

    Table table_;
    int position_ = 0;
    Value value_;
};

/// What a protected call gave: its results, or an error.
struct CallResult {
    Values values;
    /// In the interpreter's form: `[chunk]:line: message`.
    std::optional<std::string> error;
    /// Set when a broken limit ended the call, and with it every call around it.
    bool stopped = false;

    bool ok() const { return !error; }
    Value first() const { return values.empty() ? Value() : values.front(); }
};

/// For logs and tests: texts are quoted and tables are written as JSON.
std::ostream& operator<<(std::ostream& out, const Value& value);
std::ostream& operator<<(std::ostream& out, const Table& table);

}  // namespace moon
