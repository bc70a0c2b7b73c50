#include "script/library/library.h"

#include "script/numbers.h"
#include "script/tables.h"

namespace moon::library {
namespace {

using detail::Stack;

constexpr const char* kSafeLibrary = "moon.safeLibrary";

// A list of what is allowed, so that nothing gets in by being overlooked. Left out are files, the
// process, debugging, loading code, environments, and `newproxy`, whose finalisers would run at any
// time and beyond the limits.
constexpr const char* kSafeGlobals[] = {
    "_VERSION", "assert", "coroutine",    "error",  "gcinfo", "getmetatable", "ipairs",
    "json",     "math",   "next",         "pairs",  "pcall",  "rawequal",     "rawget",
    "rawset",   "select", "setmetatable", "string", "table",  "tonumber",     "tostring",
    "type",     "unpack", "utf8",         "xpcall",
};
constexpr const char* kSafeOsFunctions[] = {"clock", "date", "difftime", "time"};

/// The collector serves the whole app, so a book may run it but not tune or stop it.
Value safeCollectGarbage(Lua& lua, const Args& args) {
    const Value option = args[0].orElse("collect");
    if (option == "count") return static_cast<double>(lua.heapBytes()) / 1024;
    if (option == "collect") lua.collectGarbage();
    return 0;
}

Table pickSafeLibrary(Lua& lua) {
    const Table globals = lua.globals();
    const Table picked = lua.newTable();
    for (const char* name : kSafeGlobals) picked.set(name, table::copy2(globals[name]));
    for (const char* name : kSafeOsFunctions) picked.ensureTable("os").set(name, globals["os"][name]);
    picked["string"].asTable().erase("dump");
    picked.set("collectgarbage",
               lua.function([&lua](const Args& args) { return safeCollectGarbage(lua, args); }));
    return picked;
}

/// All texts share it.
Table textMetatable(Lua& lua) {
    detail::State& state = Stack::stateOf(lua);
    lua_pushliteral(state.L, "");
    lua_getmetatable(state.L, -1);
    lua_remove(state.L, -2);
    return Stack::pop(state).asTable();
}

}  // namespace

void open(Lua& lua) {
    detail::State& state = Stack::stateOf(lua);
    luaL_openlibs(state.L);
    boundControlFunctions(state.L);
    boundTableFunctions(state.L);
    openTextFunctions(state.L);
    openPatternFunctions(state.L);
    openFormatFunctions(state.L);
    openHelpers(lua);
    textMetatable(lua).set("__metatable", false);

    Stack::push(state, pickSafeLibrary(lua));
    lua_setfield(state.L, LUA_REGISTRYINDEX, kSafeLibrary);
}

Table safeCopy(Lua& lua) {
    detail::State& state = Stack::stateOf(lua);
    lua_getfield(state.L, LUA_REGISTRYINDEX, kSafeLibrary);
    return table::copy2(Stack::pop(state).asTable());
}

Table setTextMethods(Lua& lua, const Table& methods) {
    const Table metatable = textMetatable(lua);
    Table previous = metatable["__index"].asTable();
    metatable.set("__index", methods);
    return previous;
}

void replace(lua_State* L, const char* tableName, std::initializer_list<luaL_Reg> functions) {
    lua_getglobal(L, tableName);
    for (const auto& [name, function] : functions) {
        lua_getfield(L, -1, name);
        lua_pushcclosure(L, function, 1);
        lua_setfield(L, -2, name);
    }
    lua_pop(L, 1);
}

std::string_view checkText(lua_State* L, int argument) {
    luaL_checkstring(L, argument);
    return detail::textAt(L, argument);
}

int optionalInt(lua_State* L, int argument, int fallback) {
    return clampedInt(luaL_optnumber(L, argument, fallback));
}

TextBuilder::TextBuilder(lua_State* thread)
    : L(thread), limit_(detail::State::of(thread).watchdog.limits.memory) {}

void TextBuilder::append(std::string_view piece) {
    // Many small pieces take time too.
    constexpr std::size_t kCostOfAPiece = 16;
    constexpr std::size_t kBytesPerLook = 64 << 10;
    if (piece.size() > limit_ - text_.size()) {
        // Pushed, the text would take more memory than a run may.
        detail::State::of(L).watchdog.stopForMemory();
        checkLimits(L);
        throw ScriptError("resulting string too large");
    }
    text_.append(piece);
    unwatched_ += piece.size() + kCostOfAPiece;
    if (unwatched_ < kBytesPerLook) return;
    unwatched_ = 0;
    checkLimits(L);
}

int TextBuilder::push() const {
    detail::pushText(L, text_);
    return 1;
}

int callStock(lua_State* L) {
    return lua_tocfunction(L, lua_upvalueindex(1))(L);
}

}  // namespace moon::library
