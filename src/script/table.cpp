/*
 * Implements the handle to a Lua table. Most methods put the table on the Lua stack through a
 * `PushedTable`, work there by its index, and turn what they find into values. A handle that is
 * empty, or whose Lua state has closed, reads as nil, 0 or false and ignores writes. The list
 * operations build on `size`, `get` and `set`, and shift entries with `moveEntry`.
 */
#include <algorithm>
#include <cmath>

#include "script/detail/state.h"
#include "script/value.h"

namespace moon {
namespace {

using detail::PushedTable;
using detail::Stack;

/// No table entry takes fewer bytes.
constexpr std::size_t kEntryBytes = 16;

// Numbers come first by value, then texts, then other keys, so 2 comes before 10 and both before
// "a". NaN would break the ordering, but Lua never has it as a key.
bool comesBefore(const TableEntry& left, const TableEntry& right) {
    const auto rank = [](const Value& key) { return key.isNumber() ? 0 : key.isText() ? 1 : 2; };
    if (rank(left.key) != rank(right.key)) return rank(left.key) < rank(right.key);
    return left.key.isNumber() ? *left.key.asNumber() < *right.key.asNumber()
                               : left.key.view() < right.key.view();
}

// One push and one pop leave the stack level, so loops of any length may call this, and no handle
// is made for the moved value.
void moveEntry(const PushedTable& table, int from, int to) {
    lua_rawgeti(table.L, table.index, from);
    lua_rawseti(table.L, table.index, to);
}

}  // namespace

// Every method relies on this test to notice that the `Lua` object is gone.
Table::operator bool() const {
    return anchor_ && anchor_->state->L;
}

const void* Table::identity() const {
    return *this ? anchor_->identity : nullptr;
}

Value Table::get(TableKey key) const {
    const PushedTable table(*this);
    if (!table) return {};
    table.pushEntry(key);
    return Stack::read(*table.state, -1);
}

Value Table::operator[](TableKey key) const {
    return get(key);
}

// Setting nil removes an existing entry and does nothing for a missing one.
void Table::set(TableKey key, const Value& value) const {
    const PushedTable table(*this);
    // Storing nil under a new key would still make room for it.
    if (!table || (value.isNil() && table.pushEntry(key) == LUA_TNIL)) return;
    Stack::push(*table.state, key);
    const int keyType = lua_type(table.L, -1);
    // `lua_rawset` raises a Lua error for a nil or NaN key, so such a write is dropped instead.
    if (keyType == LUA_TNIL || (keyType == LUA_TNUMBER && std::isnan(lua_tonumber(table.L, -1)))) return;
    Stack::push(*table.state, value);
    lua_rawset(table.L, table.index);
}

void Table::erase(TableKey key) const {
    set(key, {});
}

// An entry of another type, even a text or a number, is replaced by the new table. Under a key
// that `set` drops, such as NaN, the returned table is attached to nothing.
Table Table::ensureTable(TableKey key) const {
    const PushedTable table(*this);
    if (!table) return {};
    if (table.pushEntry(key) == LUA_TTABLE) return Stack::read(*table.state, -1).asTable();
    lua_newtable(table.L);
    const Value made = Stack::pop(*table.state);
    set(key, made);
    return made.asTable();
}

ValueType Table::typeOf(TableKey key) const {
    const PushedTable table(*this);
    return table ? detail::toValueType(table.pushEntry(key)) : ValueType::Nil;
}

// Follows Lua's idea of truth: an entry that is false counts as missing, while 0 and an empty text
// count as present.
bool Table::has(TableKey key) const {
    const PushedTable table(*this);
    return table && table.pushEntry(key) != LUA_TNIL && lua_toboolean(table.L, -1);
}

// The view borrows Lua's own bytes, so it must not be used after the text may have been collected.
// A number is not converted and gives nothing.
std::optional<std::string_view> Table::textView(TableKey key) const {
    const PushedTable table(*this);
    if (!table || table.pushEntry(key) != LUA_TSTRING) return std::nullopt;
    return detail::textAt(table.L, -1);
}

int Table::size() const {
    const PushedTable table(*this);
    if (!table) return 0;
    const std::size_t length = lua_objlen(table.L, table.index);
    // The heap size bounds how many entries can exist: 1,600,000 bytes hold at most 100,000 of 16
    // bytes. A greater length cannot be real, and the entries are then counted one by one up to
    // the first nil.
    if (length <= table.state->watchdog.heapBytes() / kEntryBytes) return static_cast<int>(length);
    // Thirty entries at the powers of two pass for a list of a billion.
    int counted = 0;
    while (typeOf(counted + 1) != ValueType::Nil) ++counted;
    return counted;
}

bool Table::empty() const {
    // The visitor refuses the first entry it gets, so the walk succeeds only when there is none.
    return detail::allEntries(*this, [](const Value&, const Value&) { return false; });
}

void Table::append(const Value& value) const {
    set(size() + 1, value);
}

void Table::insert(int position, const Value& value) const {
    const PushedTable table(*this);
    if (!table) return;
    const int last = size();
    position = std::clamp(position, 1, last + 1);
    // Going from the end down, each entry moves before its slot is overwritten. Inserting at 2 in
    // a list of 3 moves 3 to 4, then 2 to 3. At `last + 1` nothing moves.
    for (int from = last; from >= position; --from) moveEntry(table, from, from + 1);
    set(position, value);
}

// Later entries close the gap from the front: removing 1 of 3 moves 2 to 1 and 3 to 2, then erases
// 3. A position outside the list gives nil and changes nothing.
Value Table::remove(int position) const {
    const PushedTable table(*this);
    const int last = size();
    if (!table || position < 1 || position > last) return {};
    Value removed = get(position);
    for (int to = position; to < last; ++to) moveEntry(table, to + 1, to);
    erase(last);
    return removed;
}

void Table::clear() const {
    // Lua allows existing entries to be cleared during a traversal, though not new ones to be
    // added.
    detail::allEntries(*this, [this](const Value& key, const Value&) {
        erase(key);
        return true;
    });
}

Table::Iterator Table::begin() const {
    return Iterator(*this);
}

Table::Iterator& Table::Iterator::operator++() {
    // Each step reads the table anew, so changes made during a loop show up in it.
    value_ = table_.get(++position_);
    return *this;
}

Values Table::values() const {
    Values values;
    for (const Value& value : *this) values.push_back(value);
    return values;
}

// Gives a snapshot, so callers may change the table while they go through the result.
std::vector<TableEntry> Table::entries() const {
    std::vector<TableEntry> entries;
    for (const Value& value : *this) entries.push_back({entries.size() + 1, value});
    const int listed = static_cast<int>(entries.size());
    detail::allEntries(*this, [&](const Value& key, const Value& value) {
        // Keys that are no int give 0 and so count as unlisted. With `listed` at 2, keys 1 and 2
        // are skipped here, while 5 and "x" are added.
        const int position = key.asInt().value_or(0);
        if (position < 1 || position > listed) entries.push_back({key, value});
        return true;
    });
    // Lua's traversal order is unspecified, so the part after the list is sorted to give the same
    // order each time.
    std::sort(entries.begin() + listed, entries.end(), comesBefore);
    return entries;
}

// `set` and `moveEntry` write raw, so a `__newindex` in the metatable affects scripts but not
// them.
void Table::setMetatable(const Table& metatable) const {
    const PushedTable table(*this);
    if (!table) return;
    Stack::push(*table.state, metatable);
    lua_setmetatable(table.L, table.index);
}

}  // namespace moon
