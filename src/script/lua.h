#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "script/value.h"

namespace moon {

namespace detail {
struct State;
}

/// Thrown by a native function to raise an error in the script that called it.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The arguments of a native function, counted from 0. Valid during that call only.
class Args {
public:
    int size() const { return size_; }
    /// Nil past the end.
    Value operator[](int index) const;

    // These throw a `ScriptError` that names the argument when it is of no use.
    double number(int index) const;
    std::string text(int index) const;
    Table table(int index) const;
    Value function(int index) const;

private:
    friend detail::Stack;
    Args(detail::State& state, int size) : state_(state), size_(size) {}

    detail::State& state_;
    int size_;
};

/// A C++ function that scripts can call. No Lua error ever unwinds through it.
using NativeFunction = std::function<Values(const Args&)>;

/// What one call from C++ into Lua may use, together with every call nested in it.
struct RunLimits {
    /// Real time, not the app's clock, which stands still while a script runs in a test.
    std::chrono::milliseconds time = std::chrono::seconds(3);
    /// How far the heap may grow during the call.
    std::size_t memory = std::size_t{256} << 20;
    /// The size beyond which no script grows the heap, however many calls it spreads the growth over.
    std::size_t heap = std::size_t{768} << 20;
    /// How deep calls from C++ into Lua may nest.
    int depth = 32;
};

/// The Lua state of one run of the app. Handles may outlive it.
class Lua {
public:
    struct Field {
        std::string_view name;
        Value value;
    };

    Lua();
    ~Lua();
    Lua(const Lua&) = delete;
    Lua& operator=(const Lua&) = delete;

    Table newTable();
    /// `lua.list({"gold", 5})`
    Table list(std::initializer_list<Value> values);
    Table list(const Values& values);
    /// `lua.record({{"id", 1}, {"answers", lua.newTable()}})`
    Table record(std::initializer_list<Field> fields);

    /// Wraps a callable that takes `const Args&` and returns `Values`, one value, or nothing.
    template <std::invocable<const Args&> Callable>
    Value function(Callable callable) {
        return newFunction([callable = std::move(callable)](const Args& args) mutable -> Values {
            using Result = std::invoke_result_t<Callable&, const Args&>;
            if constexpr (std::is_void_v<Result>) {
                callable(args);
                return {};
            } else if constexpr (std::same_as<Result, Values>) {
                return callable(args);
            } else {
                return {Value(callable(args))};
            }
        });
    }

    /// The environment of trusted code, with the whole Lua library. Books never see it.
    Table globals();

    /// Compiles and runs a trusted text in `globals`, and gives its first result only. A text that
    /// does not compile runs nothing.
    CallResult runCode(std::string_view text);

    /// A new environment with its own copy of the library functions that cannot reach outside it.
    /// Methods of texts (`s:upper()`) come from the `string` table of the newest one.
    Table newSafeEnvironment();

    /// Compiles source text, never bytecode, into a function with the given environment. Its error
    /// messages begin with `[name]:line:`.
    CallResult compile(std::string_view text, std::string_view name, const Table& environment);

    RunLimits limits() const;
    void setLimits(const RunLimits& limits);
    /// True while any call into Lua is under way.
    bool running() const;
    /// True from the breaking of a limit until the outermost call has returned. No script can catch that.
    bool stopping() const;
    /// For long work that the app does for a script: looks at the clock, and answers whether the
    /// script has to end. Once it has, `stopping` is true too.
    bool overdue();

    std::size_t heapBytes() const;
    void collectGarbage();

private:
    friend detail::Stack;
    Value newFunction(NativeFunction function);

    std::shared_ptr<detail::State> state_;
};

}  // namespace moon
