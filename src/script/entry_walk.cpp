#include "script/entry_walk.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <vector>

#include "script/detail/state.h"

namespace moon {
namespace detail {

/// The stack and the keys of one walk, however deep it goes.
struct EntryWalk {
    /// Where a key stands in the order of `Table::entries`.
    enum class Rank { ListPosition, Number, Name, Other };

    struct Key {
        Rank rank;
        double number;
        /// Names are the table's own texts, which live as long as their entries.
        std::string_view name;

        bool operator<(const Key& other) const {
            if (rank != other.rank) return rank < other.rank;
            return rank == Rank::Name ? name < other.name : rank != Rank::Other && number < other.number;
        }
    };

    /// Records and short lists, which make most of a book, are walked with their entries on the stack.
    static constexpr int kFewEntries = 16;
    /// The table, an entry's key and value, and a copy of the key for `lua_next`.
    static constexpr int kSlotsPerLevel = 4;

    explicit EntryWalk(State& walked) : state(walked), L(walked.L) {}

    /// Runs a walk over the table at the stack index, unless the stack is full.
    template <typename Walk>
    bool nested(int holder, Walk walk) {
        if (lua_type(L, holder) != LUA_TTABLE || !lua_checkstack(L, kSlotsPerLevel)) return true;
        return walk(holder);
    }

    bool forEachEntry(int holder, const EntryVisitor& visit) {
        const int base = lua_gettop(L);
        const int count = pushFewEntries(holder);
        if (count < 0) return forEachOfManyEntries(holder, visit);
        const bool goesOn = visitPushed(holder, base, count, visit);
        lua_settop(L, base);
        return goesOn;
    }

    bool forEachListEntry(int holder, const EntryVisitor& visit, int* listed = nullptr) {
        for (int position = 1;; ++position) {
            lua_pushnumber(L, position);
            lua_rawgeti(L, holder, position);
            const int key = lua_gettop(L) - 1;
            const bool goesOn = !lua_isnil(L, -1) && visit(EntryView(*this, holder, key, key + 1));
            const bool isGap = lua_isnil(L, -1);
            lua_settop(L, key - 1);
            if (isGap && listed) *listed = position - 1;
            if (isGap || !goesOn) return isGap;
        }
    }

    bool visitEntry(int holder, TableKey key, const EntryVisitor& visit) {
        Stack::push(state, key);
        return visitKeyOnTop(holder, visit);
    }

private:
    /// Pushes each key and value, and gives their number; -1, with nothing pushed, for a table of more
    /// entries than there is room for.
    int pushFewEntries(int holder) {
        const int base = lua_gettop(L);
        int count = 0;
        for (lua_pushnil(L); lua_next(L, holder) != 0; ++count) {
            if (count == kFewEntries || !lua_checkstack(L, kSlotsPerLevel)) {
                lua_settop(L, base);
                return -1;
            }
            // The entry stays, and a copy of its key leads `lua_next` on.
            lua_pushvalue(L, -2);
        }
        return count;
    }

    bool visitPushed(int holder, int base, int count, const EntryVisitor& visit) {
        const auto keyAt = [base](int entry) { return base + 1 + 2 * entry; };
        unsigned positions = 0;
        for (int entry = 0; entry < count; ++entry) {
            const int position = positionOf(keyAt(entry));
            if (position > 0 && position <= kFewEntries) positions |= 1U << (position - 1);
        }
        // The list runs up to the first gap.
        const int listed = std::countr_one(positions);

        // So few are sorted best by insertion, which keeps keys of the same rank in their order.
        std::array<std::pair<Key, int>, kFewEntries> order;
        for (int entry = 0; entry < count; ++entry) {
            const std::pair<Key, int> next{keyOf(keyAt(entry), listed), entry};
            int place = entry;
            for (; place > 0 && next.first < order[place - 1].first; --place) order[place] = order[place - 1];
            order[place] = next;
        }
        for (int index = 0; index < count; ++index) {
            const int key = keyAt(order[index].second);
            if (!visit(EntryView(*this, holder, key, key + 1))) return false;
        }
        return true;
    }

    /// The list, then the other keys, one at a time.
    bool forEachOfManyEntries(int holder, const EntryVisitor& visit) {
        int listed = 0;
        if (!forEachListEntry(holder, visit, &listed)) return false;
        // Nested walks put their keys after these.
        const std::size_t first = keys_.size();
        const bool hasOthers = collectKeys(holder, listed);
        std::stable_sort(keys_.begin() + static_cast<std::ptrdiff_t>(first), keys_.end());
        bool goesOn = true;
        for (std::size_t index = first; goesOn && index < keys_.size(); ++index) {
            const Key key = keys_[index];
            if (key.rank == Rank::Name) {
                pushText(L, key.name);
            } else {
                lua_pushnumber(L, key.number);
            }
            goesOn = visitKeyOnTop(holder, visit);
        }
        keys_.resize(first);
        return goesOn && (!hasOthers || forEachOtherEntry(holder, visit));
    }

    /// The numbers beyond the list and the names. Tells whether keys of another kind are there.
    bool collectKeys(int holder, int listed) {
        bool hasOthers = false;
        for (lua_pushnil(L); lua_next(L, holder) != 0;) {
            lua_pop(L, 1);
            const Key key = keyOf(-1, listed);
            if (key.rank == Rank::Name || key.rank == Rank::Number) keys_.push_back(key);
            hasOthers = hasOthers || key.rank == Rank::Other;
        }
        return hasOthers;
    }

    /// Keys that are neither numbers nor names, in the table's own order.
    bool forEachOtherEntry(int holder, const EntryVisitor& visit) {
        for (lua_pushnil(L); lua_next(L, holder) != 0;) {
            lua_pop(L, 1);
            const int type = lua_type(L, -1);
            if (type == LUA_TSTRING || type == LUA_TNUMBER) continue;
            lua_pushvalue(L, -1);
            // The copy is visited and popped; the key stays for `lua_next`.
            if (!visitKeyOnTop(holder, visit)) {
                lua_pop(L, 1);
                return false;
            }
        }
        return true;
    }

    /// Visits the entry whose key lies on top of the stack, and pops it.
    bool visitKeyOnTop(int holder, const EntryVisitor& visit) {
        const int key = lua_gettop(L);
        lua_pushvalue(L, key);
        lua_rawget(L, holder);
        const bool goesOn = visit(EntryView(*this, holder, key, key + 1));
        lua_settop(L, key - 1);
        return goesOn;
    }

    /// The whole number from 1 at the stack index; 0 for anything else.
    int positionOf(int index) const {
        if (lua_type(L, index) != LUA_TNUMBER) return 0;
        const double number = lua_tonumber(L, index);
        return number >= 1 && number <= kLargestPosition && std::floor(number) == number
                   ? static_cast<int>(number)
                   : 0;
    }

    Key keyOf(int index, int listed) const {
        switch (lua_type(L, index)) {
            case LUA_TSTRING: return {.rank = Rank::Name, .number = 0, .name = textAt(L, index)};
            case LUA_TNUMBER: {
                const int position = positionOf(index);
                const bool inList = position > 0 && position <= listed;
                return {.rank = inList ? Rank::ListPosition : Rank::Number, .number = lua_tonumber(L, index)};
            }
            default: return {.rank = Rank::Other, .number = 0};
        }
    }

    static constexpr double kLargestPosition = 1 << 30;

public:
    State& state;
    lua_State* L;

private:
    std::vector<Key> keys_;
};

}  // namespace detail

namespace {

using detail::EntryWalk;

template <typename Walk>
bool walkTable(const Table& table, Walk walk) {
    const detail::PushedTable pushed(table);
    if (!pushed) return true;
    EntryWalk entries(*pushed.state);
    return entries.nested(pushed.index, [&](int holder) { return walk(entries, holder); });
}

}  // namespace

ValueType EntryView::type() const {
    return detail::toValueType(lua_type(walk_->L, value_));
}

std::string_view EntryView::text() const {
    return lua_type(walk_->L, value_) == LUA_TSTRING ? detail::textAt(walk_->L, value_) : std::string_view();
}

std::optional<double> EntryView::number() const {
    if (lua_type(walk_->L, value_) != LUA_TNUMBER) return std::nullopt;
    return lua_tonumber(walk_->L, value_);
}

const void* EntryView::identity() const {
    return isTable() ? lua_topointer(walk_->L, value_) : nullptr;
}

std::string EntryView::keyTextForm() const {
    return detail::Stack::read(walk_->state, key_).textForm();
}

void EntryView::setText(std::string_view text) const {
    lua_State* const L = walk_->L;
    if (!lua_checkstack(L, 2)) return;
    lua_pushvalue(L, key_);
    detail::pushText(L, text);
    lua_rawset(L, holder_);
}

bool EntryView::forEachEntry(EntryVisitor visit) const {
    return walk_->nested(value_, [&](int holder) { return walk_->forEachEntry(holder, visit); });
}

bool EntryView::forEachListEntry(EntryVisitor visit) const {
    return walk_->nested(value_, [&](int holder) { return walk_->forEachListEntry(holder, visit); });
}

bool EntryView::visitEntry(TableKey key, EntryVisitor visit) const {
    return walk_->nested(value_, [&](int holder) { return walk_->visitEntry(holder, key, visit); });
}

bool forEachEntry(const Table& table, EntryVisitor visit) {
    return walkTable(table, [&](EntryWalk& walk, int holder) { return walk.forEachEntry(holder, visit); });
}

bool forEachListEntry(const Table& table, EntryVisitor visit) {
    return walkTable(table,
                     [&](EntryWalk& walk, int holder) { return walk.forEachListEntry(holder, visit); });
}

bool visitEntry(const Table& table, TableKey key, EntryVisitor visit) {
    return walkTable(table, [&](EntryWalk& walk, int holder) { return walk.visitEntry(holder, key, visit); });
}

}  // namespace moon
