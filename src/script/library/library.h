#pragma once

// Lua's library, made fit for strangers' scripts. Nothing outside src/script includes this header.

#include "script/detail/state.h"
#include "script/utf8.h"

namespace moon::library {

/// Opens the whole library in the globals. Functions that could crash, stall or outlast a stop are
/// replaced, and `json`, `utf8` and the app's table and text helpers are added.
void open(Lua& lua);

/// Fresh tables that hold the part of the library that books may use, as it was when opened.
Table safeCopy(Lua& lua);

/// Chooses the table in which the methods of texts are looked up, and returns the previous one.
Table setTextMethods(Lua& lua, const Table& methods);

// The parts of `open`.
void boundControlFunctions(lua_State* L);
void boundTableFunctions(lua_State* L);
void openTextFunctions(lua_State* L);
void openPatternFunctions(lua_State* L);
void openFormatFunctions(lua_State* L);
void openHelpers(Lua& lua);

/// Replaces functions of a global table, or globals for "_G". The function that each one replaces
/// becomes its upvalue, for `callStock`.
void replace(lua_State* L, const char* tableName, std::initializer_list<luaL_Reg> functions);
/// Runs the replaced function on the present stack.
int callStock(lua_State* L);

/// A text argument; a number is turned into one.
std::string_view checkText(lua_State* L, int argument);
/// A whole-number argument, held within the range of an int.
int optionalInt(lua_State* L, int argument, int fallback);

inline void checkLimits(lua_State* L) {
    detail::State::of(L).watchdog.check(L);
}

/// Makes a C function of one that throws C++ exceptions or may take long. Lua's own errors are no
/// `std::exception` and pass through.
template <lua_CFunction function>
int guarded(lua_State* L) {
    try {
        const int results = function(L);
        checkLimits(L);
        return results;
    } catch (const std::exception& error) {
        return luaL_error(L, "%s", error.what());
    }
}

/// The text that a function builds from a script's data, held to the limits while it grows: it
/// never outgrows the memory that a run may take, and every few kilobytes it looks at the clock.
/// Only for functions wrapped in `guarded`, as it throws a `ScriptError`.
class TextBuilder {
public:
    explicit TextBuilder(lua_State* thread);

    void append(std::string_view piece);
    void append(char character) { append(std::string_view(&character, 1)); }
    /// Pushes the text, for `return result.push();`.
    int push() const;

private:
    lua_State* L;
    std::string text_;
    std::size_t limit_;
    std::size_t unwatched_ = 0;
};

/// Calls `take` with consecutive pieces of a long text, each ending where a character ends, and
/// looks at the clock between them. So a function that walks a text in C can be stopped.
template <typename Take>
void inPieces(lua_State* L, std::string_view text, Take take) {
    constexpr std::size_t kPieceBytes = 64 << 10;
    while (!text.empty()) {
        const std::string_view piece = text.size() > kPieceBytes ? utf8::cut(text, kPieceBytes) : text;
        take(piece);
        text.remove_prefix(piece.size());
        checkLimits(L);
    }
}

}  // namespace moon::library
