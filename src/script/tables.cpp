/*
 * Copies, compares, searches and rewrites tables together with the tables nested in them. Tables
 * are told apart by identity, which is what ends the walks over cycles: `Copier` and
 * `appendValues` enter and leave tables through a `TableWalk`, while `allNestedTables` and
 * `compare` keep a set of what they have seen. Copies and counts made for a script ask the
 * watchdog now and then, and stop with a partial result once the script has to end. The simple key
 * checks work directly on the Lua stack to avoid making handles.
 */
#include "script/tables.h"

#include <algorithm>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "script/detail/state.h"
#include "script/detail/table_walk.h"
#include "script/numbers.h"

namespace moon {
namespace {

using detail::allEntries;
using detail::Stack;

constexpr double kHealedKeysBelow = 200;

/// True when this work is done for a script that has to end.
bool calledOff(const Table& table) {
    // An empty handle may have no state, and then there is no script to end.
    detail::State* state = Stack::stateOf(table);
    return state && state->watchdog.overdue();
}

/// Looks at the clock every few thousand entries, for work done for a script.
class ScriptWatch {
public:
    explicit ScriptWatch(bool watching) : watching_(watching) {}

    // Meant to be called once per entry. Calls 1 to 4095 only count and the 4096th looks at the
    // clock; once the answer is true it stays true.
    bool calledOff(const Table& table) {
        constexpr std::size_t kEntriesPerLook = 4096;
        if (!watching_ || calledOff_ || ++entries_ < kEntriesPerLook) return calledOff_;
        entries_ = 0;
        // The qualifier is needed because the method hides the free function of the same name.
        calledOff_ = moon::calledOff(table);
        return calledOff_;
    }

private:
    bool watching_;
    bool calledOff_ = false;
    std::size_t entries_ = 0;
};

// One object makes one copy: the walk, the entry count of the watch and the map of finished copies
// are shared by all levels of the recursion.
class Copier {
public:
    // Taking the minimum first also keeps the addition from overflowing for the largest int.
    explicit Copier(int depthLimit, bool forScript = false)
        : walk_(std::min(depthLimit, table::kCopyDepthLimit) + 1), watch_(forScript) {}

    Table copy(const Table& source) {
        // A refused table that already has a copy is replaced by that copy; one without, as below
        // the depth limit, is shared with the source.
        if (!walk_.enter(source.identity())) {
            const auto earlier = copies_.find(source.identity());
            return earlier == copies_.end() ? source : earlier->second;
        }
        // The source has to be a live table here, which the callers check beforehand.
        detail::State& state = *Stack::stateOf(source);
        lua_newtable(state.L);
        const Table target = Stack::pop(state).asTable();
        // Registered before the entries are walked, so that a cycle finds it. For `t.self = t` the
        // inner call is refused, finds this target, and the copy's `self` is the copy.
        copies_[source.identity()] = target;
        std::size_t count = 0;
        allEntries(source, [&](const Value& key, const Value& value) {
            // Only values are copied deeply; a table used as a key is shared.
            target.set(key, value.isTable() ? Value(copy(value.asTable())) : value);
            ++count;
            // Returning false ends this level, and as the watch remembers its answer, the levels
            // above end at their next entry.
            return !watch_.calledOff(source);
        });
        walk_.leave(source.identity(), count);
        return target;
    }

private:
    detail::TableWalk walk_;
    ScriptWatch watch_;
    std::unordered_map<const void*, Table> copies_;
};

// A false entry adds 0 and any other adds 1, so {1, false, "a"} counts 2.
int countEntries(const Value& value, bool forScript) {
    const Table table = value.asTable();
    ScriptWatch watch(forScript);
    int count = 0;
    allEntries(table, [&](const Value&, const Value& entry) {
        count += entry.truthy();
        return !watch.calledOff(table);
    });
    return count;
}

/// Calls `visit` once for the table and for each table nested in it, until it returns false.
template <typename Visit>
bool allNestedTables(const Table& root, Visit visit) {
    // Tables are marked when they are queued, not when they are visited, so one reached by two
    // ways is queued once. The explicit list replaces recursion, so deep nesting cannot exhaust
    // the C++ stack.
    std::unordered_set<const void*> seen{root.identity()};
    for (std::vector<Table> pending{root}; !pending.empty();) {
        const Table table = std::move(pending.back());
        pending.pop_back();
        // The visit comes before the walk over the entries, so `visit` may add and remove keys of
        // its table. An empty root is visited too, so `visit` has to cope with one.
        if (!visit(table)) return false;
        allEntries(table, [&](const Value&, const Value& value) {
            const Table nested = value.asTable();
            if (nested && seen.insert(nested.identity()).second) pending.push_back(nested);
            return true;
        });
    }
    return true;
}

// {1, "a", {2}} gives "1, a, {2, }". A table that the walk refuses adds nothing, so one inside
// itself shows as "{}".
void appendValues(std::string& text, const Table& table, detail::TableWalk& walk) {
    if (!walk.enter(table.identity())) return;
    const auto entries = table.entries();
    for (const auto& [key, value] : entries) {
        if (const auto form = value.toText()) text += *form + ", ";
        if (!value.isTable()) continue;
        text += '{';
        appendValues(text, value.asTable(), walk);
        text += '}';
    }
    walk.leave(table.identity(), entries.size());
}

}  // namespace

Value table::copy2(const Value& value, int depthLimit) {
    return value.isTable() ? Value(copy2(value.asTable(), depthLimit)) : value;
}

Table table::copy2(const Table& table, int depthLimit) {
    // `Copier` needs a live table, so an empty handle is returned as it is.
    return table ? Copier(depthLimit).copy(table) : table;
}

Value table::copy2ForScript(const Value& value, int depthLimit) {
    const Table table = value.asTable();
    return table ? Value(Copier(depthLimit, true).copy(table)) : value;
}

// Pairs of tables wait in `pending` instead of being compared recursively. A pair met again is
// taken as equal, since its first comparison decides the result; that is what ends cycles. {a=1}
// matches the whole {a=1, b=2}, but not the other way round, where `b` finds nil.
bool table::compare(const Value& part, const Value& whole) {
    std::set<std::pair<const void*, const void*>> seen;
    std::vector<std::pair<Table, Table>> pending;
    const auto compareLater = [&](const Table& left, const Table& right) {
        if (seen.emplace(left.identity(), right.identity()).second) pending.emplace_back(left, right);
        // False when either side is no table, which ends the comparison at once.
        return left && right;
    };
    bool equal = compareLater(part.asTable(), whole.asTable());
    while (equal && !pending.empty()) {
        // Taken out before the walk, because `compareLater` adds to `pending` and may move its
        // elements.
        const auto tables = std::move(pending.back());
        pending.pop_back();
        // A script that has to end gets false, whatever the tables hold. The clock is looked at
        // once per pair of tables.
        equal =
            !calledOff(tables.first) && allEntries(tables.first, [&](const Value& key, const Value& value) {
                const Value other = tables.second[key];
                return value.isTable() ? compareLater(value.asTable(), other.asTable()) : value == other;
            });
    }
    return equal;
}

int table::lengthBeforeGap(const Table& list) {
    // Lists of twenty thousand pages are counted on every save, so the table is pushed only once.
    const detail::PushedTable pushed(list);
    if (!pushed) return 0;
    int length = 0;
    for (;; ++length) {
        lua_rawgeti(pushed.L, pushed.index, length + 1);
        const bool gap = lua_isnil(pushed.L, -1);
        // Popped in every round, as the Lua stack would otherwise grow with the list.
        lua_pop(pushed.L, 1);
        if (gap) return length;
    }
}

bool table::isList(const Table& table) {
    // Only the keys are looked at, so a list of a whole book's pages makes no handles.
    const detail::PushedTable pushed(table);
    if (!pushed) return false;
    // A nil key starts the traversal. The value is popped and the key left on top, where
    // `lua_next` expects it.
    for (lua_pushnil(pushed.L); lua_next(pushed.L, pushed.index);) {
        lua_pop(pushed.L, 1);
        // The type is tested first because `lua_tonumber` would accept the text "1" too. 0, -1 and
        // 1.5 all fail, but gaps do not matter: keys 1 and 5 pass.
        const bool position =
            lua_type(pushed.L, -1) == LUA_TNUMBER && exactInt(lua_tonumber(pushed.L, -1)).value_or(0) > 0;
        if (!position) return false;
    }
    return true;
}

bool table::allNamed(const Table& table,
                     const std::function<bool(std::string_view name, EntryKind entry)>& passes) {
    const detail::PushedTable pushed(table);
    if (!pushed) return false;
    for (lua_pushnil(pushed.L); lua_next(pushed.L, pushed.index);) {
        // The kind is read while the value is still on top; after the pop the key is there.
        const EntryKind entry{.type = detail::toValueType(lua_type(pushed.L, -1)),
                              .truthy = lua_toboolean(pushed.L, -1) != 0};
        lua_pop(pushed.L, 1);
        // The type test has to come before the key is read as text: Lua converts a number in place
        // when asked for its text, which would confuse `lua_next`.
        if (lua_type(pushed.L, -1) != LUA_TSTRING || !passes(detail::textAt(pushed.L, -1), entry))
            return false;
    }
    return true;
}

int table::count(const Value& value) {
    return countEntries(value, false);
}

int table::countForScript(const Value& value) {
    return countEntries(value, true);
}

Table table::up(const Table& list, int position) {
    // {a, b, c} with position 3 becomes {c, a, b}. A position outside the list removes nothing,
    // and the list stays as it is.
    if (const Value entry = list.remove(position); !entry.isNil()) list.insert(1, copy2(entry));
    return list;
}

bool searchInTable(const Table& table, const Value& value) {
    // The inner walk stops with false at the first equal entry, which also stops the outer one, so
    // a finished walk means not found and the result is negated.
    return !allNestedTables(table, [&](const Table& nested) {
        return allEntries(nested, [&](const Value&, const Value& entry) { return entry != value; });
    });
}

Value heal_json_string_keys(const Value& value) {
    allNestedTables(value.asTable(), [](const Table& table) {
        // `entries` is a snapshot, so setting and erasing keys cannot disturb the loop.
        for (const auto& [key, entry] : table.entries()) {
            const auto number = key.isText() ? key.toNumber() : std::nullopt;
            // Written as a negation so that NaN, which a text may read as, is left alone too. "12"
            // becomes 12 and "250" stays. There is no lower bound, so "-3" becomes -3.
            if (!number || !(*number < kHealedKeysBelow)) continue;
            // When both 12 and "12" exist, the entry of the text key replaces the other.
            table.set(*number, entry);
            table.erase(key);
        }
        return true;
    });
    return value;
}

// Leaves the table unchanged. Keys 7 and "7" both give 7, so a number may appear twice.
std::vector<double> getTableOfIndexes(const Table& table) {
    std::vector<double> indexes;
    for (const auto& [key, value] : table.entries()) {
        if (const auto number = key.toNumber()) indexes.push_back(*number);
    }
    return indexes;
}

std::string writeNumberOrTable(const Value& value) {
    if (!value.isTable()) return value.textForm();
    std::string text;
    detail::TableWalk walk(table::kCopyDepthLimit);
    appendValues(text, value.asTable(), walk);
    return text;
}

// Does not descend: {1, {2}, "a"} gives "{1, a, }", where `writeNumberOrTable` would show the
// nested table.
std::string printTable(const Value& value) {
    if (!value.isTable()) return value.textForm();
    std::string text = "{";
    for (const auto& [key, entry] : value.asTable().entries()) {
        if (const auto form = entry.toText()) text += *form + ", ";
    }
    return text + '}';
}

}  // namespace moon
