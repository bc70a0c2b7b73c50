#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "script/lua.h"

struct lua_State;

namespace moon::detail {

/// Holds running scripts to their `RunLimits`.
///
/// A broken limit is a *stop*: it stays in force until the outermost call has returned, and is
/// raised again at every instruction, so catching it gains a script nothing.
class Watchdog {
public:
    /// One call from C++ into Lua. The outermost one starts the clock and ends a stop.
    class Run {
    public:
        explicit Run(Watchdog& watchdog);
        ~Run();
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;

    private:
        Watchdog& watchdog_;
    };

    explicit Watchdog(lua_State*& runningThread) : thread_(runningThread) {}

    /// Lua's allocator, as `realloc`.
    void* reallocate(void* block, std::size_t oldSize, std::size_t newSize);
    /// Makes the running coroutine report in. Needed whenever another one takes over.
    void arm();

    void stop(std::string_view reason);
    /// The stop for a script that wants more memory than its limits give it.
    void stopForMemory();
    /// The error message of the stop in force.
    const std::optional<std::string>& stopped() const { return stop_; }
    /// Looks at the clock. True when the script that is running has to end.
    bool overdue();
    /// Raises the Lua error of a stop, if one is due. For C functions that may take long.
    void check(lua_State* L);

    bool running() const { return depth_ > 0; }
    std::size_t heapBytes() const { return heap_; }

    RunLimits limits;
    /// Memory is refused only while the interpreter is in charge. The app's own code always gets it,
    /// so that no Lua error unwinds through that code; the script is stopped right after.
    bool interpreting = false;

private:
    lua_State*& thread_;
    int depth_ = 0;
    std::chrono::steady_clock::time_point deadline_;
    std::optional<std::string> stop_;
    std::size_t heap_ = 0;
    std::size_t heapInLargeBlocks_ = 0;
    std::size_t ceiling_ = 0;
};

}  // namespace moon::detail
