// The stock functions on lists loop in C, out of the watchdog's sight, over ranges that scripts choose.

#include "script/library/library.h"
#include "script/numbers.h"

namespace moon::library {
namespace {

/// No real list within the memory limit is longer, but a few well-placed keys make `#` say so.
constexpr double kLongestList = 1 << 24;

void checkList(lua_State* L) {
    luaL_checktype(L, 1, LUA_TTABLE);
    luaL_argcheck(L, static_cast<double>(lua_objlen(L, 1)) <= kLongestList, 1, "list is too long");
}

bool isNearby(double position) {
    return position >= -kLongestList && position <= kLongestList;
}

int unpack(lua_State* L) {
    checkList(L);
    if (!isNearby(luaL_optnumber(L, 2, 1)) || !isNearby(luaL_optnumber(L, 3, 1))) {
        return luaL_error(L, "too many results to unpack");
    }
    return callStock(L);
}

void moveEntry(lua_State* L, int from, int to) {
    lua_rawgeti(L, 1, from);
    lua_rawseti(L, 1, to);
    if (from % 1024 == 0) checkLimits(L);
}

int checkPosition(lua_State* L) {
    luaL_argcheck(L, isNearby(luaL_checknumber(L, 2)), 2, "position out of bounds");
    return luaL_checkint(L, 2);
}

int insert(lua_State* L) {
    checkList(L);
    if (lua_gettop(L) != 3) return callStock(L);
    const int position = checkPosition(L);
    for (int from = luaL_getn(L, 1); from >= position; --from) moveEntry(L, from, from + 1);
    lua_rawseti(L, 1, position);
    return 0;
}

int remove(lua_State* L) {
    checkList(L);
    if (lua_isnoneornil(L, 2)) return callStock(L);
    const int position = checkPosition(L);
    const int last = luaL_getn(L, 1);
    if (position < 1 || position > last) return 0;
    lua_rawgeti(L, 1, position);
    for (int from = position + 1; from <= last + 1; ++from) moveEntry(L, from, from - 1);
    return 1;
}

int concat(lua_State* L) {
    const std::string_view separator = lua_isnoneornil(L, 2) ? std::string_view() : checkText(L, 2);
    luaL_checktype(L, 1, LUA_TTABLE);
    const int first = optionalInt(L, 3, 1);
    const int last = lua_isnoneornil(L, 4) ? luaL_getn(L, 1) : clampedInt(luaL_checknumber(L, 4));
    TextBuilder result(L);
    for (int position = first; position <= last; ++position) {
        lua_rawgeti(L, 1, position);
        if (!lua_isstring(L, -1)) {
            return luaL_error(L, "invalid value (at index %d) in table for 'concat'", position);
        }
        result.append(detail::textAt(L, -1));
        lua_pop(L, 1);
        if (position == last) break;
        result.append(separator);
    }
    return result.push();
}

/// Calls its upvalue with two arguments, or compares them when that is nil.
int callWatched(lua_State* L) {
    checkLimits(L);
    if (lua_isnil(L, lua_upvalueindex(1))) {
        lua_pushboolean(L, lua_lessthan(L, 1, 2));
    } else {
        lua_pushvalue(L, lua_upvalueindex(1));
        lua_insert(L, 1);
        lua_call(L, 2, 1);
    }
    return 1;
}

/// For `sort`, `foreach` and `foreachi`. Only a callback written in Lua is watched by itself.
int withWatchedCallback(lua_State* L) {
    checkList(L);
    lua_settop(L, 2);
    if (lua_isnil(L, 2) || lua_iscfunction(L, 2)) lua_pushcclosure(L, callWatched, 1);
    return callStock(L);
}

}  // namespace

void boundTableFunctions(lua_State* L) {
    replace(L, "_G", {{"unpack", unpack}});
    replace(L, "table",
            {{"insert", insert},
             {"remove", remove},
             {"concat", guarded<concat>},
             {"sort", withWatchedCallback},
             {"foreach", withWatchedCallback},
             {"foreachi", withWatchedCallback}});
}

}  // namespace moon::library
