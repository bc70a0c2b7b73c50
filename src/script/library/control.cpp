// The functions that catch errors or switch coroutines, made to respect a stop.

#include "script/library/library.h"

namespace moon::library {
namespace {

using detail::Override;
using detail::State;

/// The stock function runs the handler where the error is raised. For a stop that is inside the
/// watchdog's hook, where no hook would ever interrupt it; so here it runs after the unwinding.
int xpcall(lua_State* L) {
    luaL_checkany(L, 2);
    lua_settop(L, 2);
    lua_insert(L, 1);
    const bool succeeded = lua_pcall(L, 0, LUA_MULTRET, 0) == 0;
    checkLimits(L);
    if (!succeeded) {
        lua_pushvalue(L, 1);
        lua_insert(L, -2);
        lua_pcall(L, 1, 1, 0);
    }
    lua_pushboolean(L, succeeded);
    lua_replace(L, 1);
    return lua_gettop(L);
}

int resume(lua_State* L) {
    lua_State* const coroutine = lua_tothread(L, 1);
    luaL_argcheck(L, coroutine, 1, "coroutine expected");
    State& state = State::of(L);
    {
        // Memory refused to a coroutine that is not running yet would end the process.
        const Override granted(state.watchdog.interpreting, false);
        lua_checkstack(coroutine, lua_gettop(L));
    }
    int results = 0;
    {
        const Override running(state.L, coroutine);
        state.watchdog.arm();
        results = callStock(L);
    }
    state.watchdog.arm();
    checkLimits(L);
    return results;
}

/// Its upvalues are the stock `resume` and the coroutine.
int resumeWrapped(lua_State* L) {
    lua_pushvalue(L, lua_upvalueindex(2));
    lua_insert(L, 1);
    const int results = resume(L);
    return lua_toboolean(L, -results) ? results - 1 : lua_error(L);
}

/// Its upvalue is the stock `resume`.
int wrap(lua_State* L) {
    luaL_argcheck(L, lua_isfunction(L, 1) && !lua_iscfunction(L, 1), 1, "Lua function expected");
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_State* const coroutine = lua_newthread(L);
    lua_pushvalue(L, 1);
    lua_xmove(L, coroutine, 1);
    lua_pushcclosure(L, resumeWrapped, 2);
    return 1;
}

}  // namespace

void boundControlFunctions(lua_State* L) {
    lua_getglobal(L, "coroutine");
    lua_getfield(L, -1, "resume");
    lua_setfield(L, -2, "wrap");
    lua_pop(L, 1);
    replace(L, "coroutine", {{"resume", resume}, {"wrap", wrap}});
    replace(L, "_G", {{"pcall", guarded<callStock>}, {"xpcall", guarded<xpcall>}});
}

}  // namespace moon::library
