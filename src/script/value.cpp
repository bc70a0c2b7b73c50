/*
 * Gives script values a C++ form: simple ones are held directly, while tables, functions and texts
 * still in Lua are reached through a shared anchor. The other methods build on type(), which
 * reports nil once the anchor's Lua state has gone, so they need no check of their own. Only
 * call() runs script here: it pushes the function and its arguments, runs them protected, reads
 * the results and restores the stack.
 */
#include "script/value.h"

#include <iomanip>
#include <ostream>

#include "script/detail/state.h"
#include "script/json.h"
#include "script/numbers.h"

namespace moon {

using detail::Stack;

Value::Value(const Table& table) {
    // type() follows a shared anchor without a null check, so a handle to no table must leave the
    // value nil.
    if (table) data_ = table.anchor_;
}

ValueType Value::type() const {
    if (const auto* shared = std::get_if<Shared>(&data_)) {
        return (*shared)->state->L ? (*shared)->type : ValueType::Nil;
    }
    // In the order of the alternatives in data_, which index() counts from 0. The shared one is
    // handled above and has no entry.
    constexpr ValueType kByAlternative[] = {ValueType::Nil, ValueType::Boolean, ValueType::Number,
                                            ValueType::Text};
    return kByAlternative[data_.index()];
}

bool Value::truthy() const {
    const bool* flag = std::get_if<bool>(&data_);
    return flag ? *flag : !isNil();
}

std::optional<double> Value::asNumber() const {
    const double* number = std::get_if<double>(&data_);
    return number ? std::optional(*number) : std::nullopt;
}

std::optional<int> Value::asInt() const {
    const auto number = asNumber();
    return number ? exactInt(*number) : std::nullopt;
}

std::optional<std::string> Value::asText() const {
    return isText() ? std::optional<std::string>(view()) : std::nullopt;
}

Table Value::asTable() const {
    return isTable() ? Table(std::get<Shared>(data_)) : Table();
}

std::string_view Value::view() const& {
    // A text is either held here or kept by its anchor; the view points into whichever it is.
    if (const auto* text = std::get_if<std::string>(&data_)) return *text;
    return isText() ? std::get<Shared>(data_)->text : std::string_view();
}

std::optional<double> Value::toNumber() const {
    return isText() ? textToNumber(view()) : asNumber();
}

std::optional<int> Value::toInt() const {
    // Wrapping the number in a Value reuses the check in asInt(); a failed conversion becomes nil
    // and so gives no number.
    return Value(toNumber()).asInt();
}

std::optional<std::string> Value::toText() const {
    const auto number = asNumber();
    return number ? numberToText(*number) : asText();
}

std::string Value::textForm() const {
    switch (type()) {
        case ValueType::Nil: return "nil";
        case ValueType::Boolean: return truthy() ? "true" : "false";
        case ValueType::Number:
        case ValueType::Text: return *toText();
        case ValueType::Table: return "table";
        case ValueType::Function: return "function";
        case ValueType::Other: break;
    }
    return "userdata";
}

Value Value::operator[](TableKey key) const {
    return asTable().get(key);
}

CallResult Value::call(const Values& arguments) const {
    if (!isFunction()) return {.error = "attempt to call a " + textForm() + " value"};
    // The call may destroy this value, so nothing of it is used once the call has begun.
    detail::State& state = *std::get<Shared>(data_)->state;
    lua_State* const L = state.L;
    const int base = lua_gettop(L);
    const int argumentCount = static_cast<int>(arguments.size());

    const detail::Watchdog::Run run(state.watchdog);
    if (state.watchdog.overdue()) return {.error = state.watchdog.stopped(), .stopped = true};
    // Makes room for the function, its arguments and Lua's usual reserve, since pushing does not
    // grow the stack by itself.
    if (!lua_checkstack(L, argumentCount + LUA_MINSTACK)) return {.error = "stack overflow"};
    Stack::push(state, *this);
    for (const Value& argument : arguments) Stack::push(state, argument);

    state.watchdog.interpreting = true;
    const bool failed = lua_pcall(L, argumentCount, LUA_MULTRET, 0) != 0;
    state.watchdog.interpreting = false;

    CallResult result;
    // Asked before the outcome of lua_pcall, so a broken limit is reported as such even when the
    // call itself came back as a success.
    if (state.watchdog.stopped()) {
        result.error = state.watchdog.stopped();
        result.stopped = true;
    } else if (failed) {
        result.error = Stack::read(state, -1).textForm();
    } else {
        // lua_pcall takes the function and arguments off the stack, so results start where the
        // function stood: with 2 entries before the call, the first result is at 3.
        for (int index = base + 1; index <= lua_gettop(L); ++index) {
            result.values.push_back(Stack::read(state, index));
        }
    }
    // Only after the results are read; it drops them, or the error, and leaves the stack as high
    // as the caller had it.
    lua_settop(L, base);
    return result;
}

bool operator==(const Value& left, const Value& right) {
    if (left.type() != right.type()) return false;
    switch (left.type()) {
        // Covers handles that have outlived their Lua: they equal nil and each other, whatever
        // they once pointed to.
        case ValueType::Nil: return true;
        case ValueType::Boolean:
        case ValueType::Number: return left.data_ == right.data_;
        // One text may be held here and the other in Lua, so the views are compared, not the
        // alternatives. Equal addresses spare comparing the bytes.
        case ValueType::Text: return left.view().data() == right.view().data() || left.view() == right.view();
        default:
            return std::get<Value::Shared>(left.data_)->identity ==
                   std::get<Value::Shared>(right.data_)->identity;
    }
}

std::ostream& operator<<(std::ostream& out, const Value& value) {
    if (value.isText()) return out << std::quoted(value.view());
    return out << (value.isTable() ? json::encode2(value) : value.textForm());
}

std::ostream& operator<<(std::ostream& out, const Table& table) {
    return out << Value(table);
}

}  // namespace moon
