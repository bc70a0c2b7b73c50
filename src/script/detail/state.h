#pragma once

// The inside of `Lua`. Nothing outside src/script includes the headers of this folder.

#include <lua.hpp>
#include <memory>
#include <utility>
#include <vector>

#include "script/detail/watchdog.h"
#include "script/lua.h"

namespace moon::detail {

/// Shared by a `Lua` and its handles, so that a handle can tell that the interpreter has gone.
struct State : std::enable_shared_from_this<State> {
    static State& of(lua_State* thread);

    /// The running coroutine, whose stack all handles use. Null once the interpreter has gone.
    lua_State* L = nullptr;
    Watchdog watchdog{L};
    /// Registry slots, which keep the values of handles from being collected.
    int slotCount = 0;
    std::vector<int> freeSlots;
};

/// Keeps one collectable value alive for its handles.
struct Anchor {
    Anchor(State& owner, int index, ValueType valueType);
    ~Anchor();
    Anchor(const Anchor&) = delete;
    Anchor& operator=(const Anchor&) = delete;

    std::shared_ptr<State> state;
    int slot = 0;
    ValueType type;
    const void* identity;
    std::string_view text;
};

/// Gives a variable another value until the end of the scope.
template <typename T>
class Override {
public:
    Override(T& variable, T value) : variable_(variable), saved_(std::exchange(variable, value)) {}
    ~Override() { variable_ = saved_; }
    Override(const Override&) = delete;
    Override& operator=(const Override&) = delete;

private:
    T& variable_;
    T saved_;
};

/// Moves values between handles and the stack.
struct Stack {
    static State& stateOf(Lua& lua) { return *lua.state_; }
    /// Null for no table.
    static State* stateOf(const Table& table);

    static void push(State& state, const Value& value);
    static void push(State& state, const Table& table);
    static void push(State& state, TableKey key);
    static Value read(State& state, int index);
    static Value pop(State& state);
    static Args arguments(State& state) { return {state, lua_gettop(state.L)}; }

private:
    static void pushAnchored(State& state, const Anchor* anchor);
};

/// Puts a table on top of the stack, and leaves the stack as it was at the end of the scope.
class PushedTable {
public:
    explicit PushedTable(const Table& table);
    ~PushedTable();
    PushedTable(const PushedTable&) = delete;
    PushedTable& operator=(const PushedTable&) = delete;

    /// False for no table; nothing else may be used then.
    explicit operator bool() const { return state != nullptr; }
    /// Pushes the entry and gives its Lua type.
    int pushEntry(TableKey key) const;

    State* state;
    lua_State* L = nullptr;
    int index = 0;
};

ValueType toValueType(int luaType);
/// The text at a stack index that holds one.
std::string_view textAt(lua_State* L, int index);
void pushText(lua_State* L, std::string_view text);

/// Calls `visit(key, value)` for each entry, in no fixed order and without holding them all at once,
/// until it returns false. `visit` adds no keys to this table.
template <typename Visit>
bool allEntries(const Table& table, Visit visit) {
    const PushedTable pushed(table);
    if (!pushed) return true;
    for (lua_pushnil(pushed.L); lua_next(pushed.L, pushed.index);) {
        const Value value = Stack::pop(*pushed.state);
        if (!visit(Stack::read(*pushed.state, -1), value)) return false;
    }
    return true;
}

}  // namespace moon::detail
