/*
 * Carries values between C++ handles and the Lua stack. Values that Lua may collect are held by an
 * `Anchor`, which stores them in a numbered registry slot and shares ownership of the `State`;
 * short texts, numbers and booleans are read without one. `Stack` pushes and reads on the
 * coroutine that `State::L` names at that moment, and `PushedTable` restores the stack when its
 * scope ends.
 */
#include "script/detail/state.h"

namespace moon::detail {
namespace {

/// Longer texts are anchored, not copied: a script can put one huge text into a million entries.
constexpr std::size_t kLongestCopiedText = 128;

/// Enough for any single operation of a handle.
constexpr int kWorkingSlots = 8;

}  // namespace

// Relies on the interpreter having been created with its `State` as the allocator's user data. All
// coroutines share that allocator, so any of them leads to the same state.
State& State::of(lua_State* thread) {
    void* state = nullptr;
    lua_getallocf(thread, &state);
    return *static_cast<State*>(state);
}

Anchor::Anchor(State& owner, int index, ValueType valueType)
    : state(owner.shared_from_this()), type(valueType), identity(lua_topointer(owner.L, index)) {
    if (type == ValueType::Text) text = textAt(owner.L, index);
    // Slots count from 1 and grow only when none is free: after slots 1 and 2, giving back 1 makes
    // the next anchor use 1 again.
    if (owner.freeSlots.empty()) owner.freeSlots.push_back(++owner.slotCount);
    slot = owner.freeSlots.back();
    owner.freeSlots.pop_back();
    // Nothing may be pushed before this line, or a negative index would point at another value.
    lua_pushvalue(owner.L, index);
    lua_rawseti(owner.L, LUA_REGISTRYINDEX, slot);
}

Anchor::~Anchor() {
    // Without an interpreter there is no registry left to clear.
    if (!state->L) return;
    // False, not nil, keeps the registry a plain array.
    lua_pushboolean(state->L, false);
    lua_rawseti(state->L, LUA_REGISTRYINDEX, slot);
    state->freeSlots.push_back(slot);
}

State* Stack::stateOf(const Table& table) {
    return table ? table.anchor_->state.get() : nullptr;
}

void Stack::pushAnchored(State& state, const Anchor* anchor) {
    // A slot number means something only in its own interpreter. Either branch pushes exactly one
    // value, which callers count on.
    if (anchor && anchor->state.get() == &state) {
        lua_rawgeti(state.L, LUA_REGISTRYINDEX, anchor->slot);
    } else {
        lua_pushnil(state.L);
    }
}

void Stack::push(State& state, const Value& value) {
    const auto* shared = std::get_if<Value::Shared>(&value.data_);
    // A value anchored in another interpreter goes on to the switch, where a text is pushed by its
    // content and a table or function becomes nil.
    if (shared && (*shared)->state.get() == &state) return pushAnchored(state, shared->get());
    switch (value.type()) {
        case ValueType::Boolean: return lua_pushboolean(state.L, value.truthy());
        case ValueType::Number: return lua_pushnumber(state.L, *value.asNumber());
        case ValueType::Text: return pushText(state.L, value.view());
        default: return lua_pushnil(state.L);
    }
}

void Stack::push(State& state, const Table& table) {
    pushAnchored(state, table.anchor_.get());
}

void Stack::push(State& state, TableKey key) {
    if (const auto* name = std::get_if<std::string_view>(&key.key_)) return pushText(state.L, *name);
    if (const auto* number = std::get_if<double>(&key.key_)) return lua_pushnumber(state.L, *number);
    push(state, *std::get<const Value*>(key.key_));
}

Value Stack::read(State& state, int index) {
    const ValueType type = toValueType(lua_type(state.L, index));
    if (type == ValueType::Nil) return {};
    if (type == ValueType::Boolean) return lua_toboolean(state.L, index) != 0;
    if (type == ValueType::Number) return lua_tonumber(state.L, index);
    // A text of 128 bytes is copied, one of 129 gets an anchor.
    if (type == ValueType::Text && lua_objlen(state.L, index) <= kLongestCopiedText) {
        return textAt(state.L, index);
    }
    Value value;
    value.data_ = std::make_shared<const Anchor>(state, index, type);
    return value;
}

Value Stack::pop(State& state) {
    // Read before the pop, while the stack still keeps the value from being collected.
    Value value = read(state, -1);
    lua_pop(state.L, 1);
    return value;
}

PushedTable::PushedTable(const Table& table) : state(Stack::stateOf(table)) {
    // A stack that cannot grow is treated like a missing table, so callers have one case to test.
    if (state && !lua_checkstack(state->L, kWorkingSlots)) state = nullptr;
    if (!state) return;
    L = state->L;
    Stack::push(*state, table);
    index = lua_gettop(L);
}

PushedTable::~PushedTable() {
    // Drops the table and whatever was left above it, so a scope may be left early without
    // popping.
    if (state) lua_settop(L, index - 1);
}

int PushedTable::pushEntry(TableKey key) const {
    Stack::push(*state, key);
    // A raw read runs no metamethod, hence no script code. The value replaces the key and stays on
    // the stack.
    lua_rawget(L, index);
    return lua_type(L, -1);
}

ValueType toValueType(int luaType) {
    switch (luaType) {
        case LUA_TNONE:
        case LUA_TNIL: return ValueType::Nil;
        case LUA_TBOOLEAN: return ValueType::Boolean;
        case LUA_TNUMBER: return ValueType::Number;
        case LUA_TSTRING: return ValueType::Text;
        case LUA_TTABLE: return ValueType::Table;
        case LUA_TFUNCTION: return ValueType::Function;
        default: return ValueType::Other;
    }
}

std::string_view textAt(lua_State* L, int index) {
    std::size_t size = 0;
    // Call this for strings only: `lua_tolstring` turns a number into a string in place, which
    // would confuse `lua_next` if it were a key. The view lasts only as long as Lua keeps the
    // string.
    const char* text = lua_tolstring(L, index, &size);
    return {text, size};
}

void pushText(lua_State* L, std::string_view text) {
    // An empty view may have a null pointer, so Lua gets a valid one instead.
    lua_pushlstring(L, text.empty() ? "" : text.data(), text.size());
}

}  // namespace moon::detail
