/*
 * Owns a Lua 5.1-style interpreter and passes calls between C++ and scripts. Source text goes
 * through `load`, which compiles it under the watchdog and gives the function its environment. In
 * the other direction a script calls a closure around `invokeNative`, which runs the stored C++
 * callable and pushes its results. Everything shares one `State`, which holds the Lua state and
 * the watchdog that sees each allocation. The constructor registers the metatable of native
 * functions before it opens the library, and the destructor clears the Lua pointer before it
 * closes the state.
 */
#include "script/lua.h"

#include <clocale>
#include <new>

#include "script/detail/state.h"
#include "script/library/library.h"

namespace moon {
namespace {

using detail::Override;
using detail::Stack;
using detail::State;

constexpr const char* kNativeMetatable = "moon.native";

// Most of a reader's heap is the open book, which lives as long as the book is open. Lua's default
// waits until the heap has doubled before it collects, which lets a large book's run gather tens of
// megabytes of garbage. Instead a collection begins as soon as the last one has ended, and works
// fast enough to end before a page turn's garbage can add up to much.
constexpr int kCollectorPause = 100;
constexpr int kCollectorStepMultiplier = 1000;

// Lua calls this for every block it takes, resizes or frees; by its contract a `newSize` of 0
// frees the block. `state` is the pointer given to `lua_newstate`.
void* allocate(void* state, void* block, std::size_t oldSize, std::size_t newSize) {
    return static_cast<State*>(state)->watchdog.reallocate(block, oldSize, newSize);
}

/// Hands the running coroutine to the app's code for a scope.
struct HostScope {
    // `state.L` is null while `lua_close` runs, and then stays null here, so handles used by a
    // finalizer still find the state closed.
    explicit HostScope(State& state, lua_State* L)
        : thread(state.L, state.L ? L : nullptr), interpreting(state.watchdog.interpreting, false) {}

    Override<lua_State*> thread;
    Override<bool> interpreting;
};

// The `__gc` handler of a native function. Only the destructor runs, since the memory belongs to
// Lua, which frees it by itself.
int destroyNative(lua_State* L) {
    const HostScope scope(State::of(L), L);
    std::destroy_at(static_cast<NativeFunction*>(lua_touserdata(L, 1)));
    return 0;
}

// The callable sits in a userdata that is the closure's first upvalue, so the stack holds nothing
// but the script's arguments. The returned count tells Lua how many values on top of the stack are
// results. Exceptions leave to `library::guarded`, in which `newFunction` wraps this.
int invokeNative(lua_State* L) {
    State& state = State::of(L);
    const HostScope scope(state, L);
    const auto& function = *static_cast<NativeFunction*>(lua_touserdata(L, lua_upvalueindex(1)));
    const Values results = function(Stack::arguments(state));
    const int count = static_cast<int>(results.size());
    // Lua promises a C function only a few free stack slots, so room for a long result list must
    // be asked for before the pushing.
    if (!lua_checkstack(L, count)) throw ScriptError("too many results");
    for (const Value& result : results) Stack::push(state, result);
    return count;
}

/// Feeds the compiler in small pieces, so that the limits also hold while a text is compiled.
const char* nextPiece(lua_State* L, void* rest, std::size_t* size) {
    constexpr std::size_t kPieceBytes = 1024;
    auto& text = *static_cast<std::string_view*>(rest);
    // An empty piece tells `lua_load` that the text has ended, which is also how an overdue
    // compilation is cut short. A text of 2500 bytes arrives as 1024, 1024, 452 and 0 bytes.
    const std::string_view piece = text.substr(0, State::of(L).watchdog.overdue() ? 0 : kPieceBytes);
    text.remove_prefix(piece.size());
    *size = piece.size();
    return piece.data();
}

CallResult load(State& state, std::string_view text, const std::string& chunkName, const Table& environment) {
    // Lua chooses its bytecode reader by the first byte, so testing that byte is enough. An empty
    // text passes and compiles to a function that does nothing.
    if (text.starts_with(LUA_SIGNATURE[0])) return {.error = "bytecode is not accepted"};
    const detail::PushedTable pushed(environment);
    if (!pushed) return {.error = "no environment"};
    const detail::Watchdog::Run run(state.watchdog);
    const bool failed = lua_load(state.L, nextPiece, &text, chunkName.c_str()) != 0;
    // This comes before the test of `failed`, because a text cut short by the watchdog may still
    // compile, as a shorter program than the one asked for.
    if (state.watchdog.stopped()) return {.error = state.watchdog.stopped(), .stopped = true};
    if (failed) return {.error = Stack::pop(state).textForm()};
    // A fresh chunk starts with the global environment. `lua_setfenv` takes the pushed copy off
    // the stack again, which leaves the function on top for `Stack::pop`.
    lua_pushvalue(state.L, pushed.index);
    lua_setfenv(state.L, -2);
    return {.values = {Stack::pop(state)}};
}

// Indexes count from 0 here but from 1 in messages and on the stack. With no arguments,
// `number(0)` gives "bad argument #1 (number expected, got no value)".
[[noreturn]] void refuseArgument(int index, std::string_view expected, lua_State* L) {
    throw ScriptError("bad argument #" + std::to_string(index + 1) + " (" + std::string(expected) +
                      " expected, got " + luaL_typename(L, index + 1) + ")");
}

}  // namespace

// Index 0 is stack slot 1. The bounds matter because slots past the arguments may hold other
// values, and a negative index would count from the top of the stack.
Value Args::operator[](int index) const {
    return index >= 0 && index < size_ ? Stack::read(state_, index + 1) : Value();
}

double Args::number(int index) const {
    if (const auto number = (*this)[index].toNumber()) return *number;
    refuseArgument(index, "number", state_.L);
}

std::string Args::text(int index) const {
    if (auto text = (*this)[index].toText()) return std::move(*text);
    refuseArgument(index, "string", state_.L);
}

Table Args::table(int index) const {
    if (Table table = (*this)[index].asTable()) return table;
    refuseArgument(index, "table", state_.L);
}

Value Args::function(int index) const {
    if (Value function = (*this)[index]; function.isFunction()) return function;
    refuseArgument(index, "function", state_.L);
}

// The `State` has to exist before `lua_newstate`, which already allocates through it. The locale
// belongs to the whole process, so a later `setlocale` elsewhere would undo the settings made
// here.
Lua::Lua() : state_(std::make_shared<State>()) {
    // Qt adopts the user's locale, under which Lua would write "0,5" and order texts differently.
    std::setlocale(LC_NUMERIC, "C");
    std::setlocale(LC_COLLATE, "C");

    lua_State* const L = state_->L = lua_newstate(allocate, state_.get());
    if (!L) throw std::bad_alloc();
    luaL_newmetatable(L, kNativeMetatable);
    lua_pushcfunction(L, destroyNative);
    lua_setfield(L, -2, "__gc");
    lua_pop(L, 1);
    library::open(*this);
    lua_gc(L, LUA_GCSETPAUSE, kCollectorPause);
    lua_gc(L, LUA_GCSETSTEPMUL, kCollectorStepMultiplier);
}

Lua::~Lua() {
    // The pointer is cleared first, so that handles test false while `lua_close` runs finalizers
    // and ever after. `state_` itself lives until this body has ended, as the allocator needs it
    // to free the heap.
    lua_close(std::exchange(state_->L, nullptr));
}

Table Lua::newTable() {
    lua_newtable(state_->L);
    return Stack::pop(*state_).asTable();
}

Table Lua::list(std::initializer_list<Value> values) {
    return list(Values(values));
}

// A nil value takes up its position without being stored: a text, nil and a text end up under 1
// and 3.
Table Lua::list(const Values& values) {
    Table table = newTable();
    int position = 0;
    for (const Value& value : values) table.set(++position, value);
    return table;
}

Table Lua::record(std::initializer_list<Field> fields) {
    Table table = newTable();
    for (const auto& [name, value] : fields) table.set(name, value);
    return table;
}

Value Lua::newFunction(NativeFunction function) {
    lua_State* const L = state_->L;
    // The callable is built before the metatable is attached, so `destroyNative` can never meet
    // raw memory.
    new (lua_newuserdata(L, sizeof function)) NativeFunction(std::move(function));
    luaL_getmetatable(L, kNativeMetatable);
    lua_setmetatable(L, -2);
    // As an upvalue, the userdata lives as long as the closure does.
    lua_pushcclosure(L, library::guarded<invokeNative>, 1);
    return Stack::pop(*state_);
}

Table Lua::globals() {
    lua_pushvalue(state_->L, LUA_GLOBALSINDEX);
    return Stack::pop(*state_).asTable();
}

// The text serves as its own chunk name, from which Lua makes the source label in error messages.
// When compiling fails, the methods of texts are not touched.
CallResult Lua::runCode(std::string_view text) {
    CallResult chunk = load(*state_, text, std::string(text), globals());
    if (!chunk.ok()) return chunk;
    // A book may have replaced the methods of texts.
    const Table methods = library::setTextMethods(*this, globals()["string"].asTable());
    CallResult result = chunk.first().call();
    // This runs after a failed call too, since the failure comes back within `result`.
    library::setTextMethods(*this, methods);
    if (result.values.size() > 1) result.values.resize(1);
    return result;
}

Table Lua::newSafeEnvironment() {
    Table environment = library::safeCopy(*this);
    // All texts of a Lua state share one metatable, so this changes the methods for code in older
    // environments as well.
    library::setTextMethods(*this, environment["string"].asTable());
    return environment;
}

CallResult Lua::compile(std::string_view text, std::string_view name, const Table& environment) {
    // The leading "=" makes Lua show the name as it is, without quoting it as source text: "main"
    // gives messages such as "[main]:3: ...".
    return load(*state_, text, "=[" + std::string(name) + "]", environment);
}

RunLimits Lua::limits() const {
    return state_->watchdog.limits;
}

void Lua::setLimits(const RunLimits& limits) {
    state_->watchdog.limits = limits;
}

bool Lua::running() const {
    return state_->watchdog.running();
}

bool Lua::stopping() const {
    return state_->watchdog.stopped().has_value();
}

bool Lua::overdue() {
    return state_->watchdog.overdue();
}

std::size_t Lua::heapBytes() const {
    return state_->watchdog.heapBytes();
}

void Lua::collectGarbage() {
    // A full cycle, during which `destroyNative` may run the destructors of native functions that
    // nothing refers to any more.
    lua_gc(state_->L, LUA_GCCOLLECT, 0);
}

}  // namespace moon
