#include "script/detail/watchdog.h"

#include <algorithm>
#include <cstdlib>

#include "script/detail/state.h"

namespace moon::detail {
namespace {

constexpr std::size_t kLargeBlock = 64 << 10;

// One instruction can walk a whole text or table, so the larger those get, the fewer instructions
// may pass between two looks at the clock.
constexpr std::size_t kMostInstructionsUnwatched = 250;
constexpr std::size_t kMostBytesUnwatched = 64 << 20;

std::size_t sizeIfLarge(std::size_t size) {
    return size >= kLargeBlock ? size : 0;
}

/// `[chunk]:line: ` of the innermost Lua function. Takes no memory from Lua.
std::string position(lua_State* L) {
    lua_Debug frame;
    for (int level = 0; lua_getstack(L, level, &frame); ++level) {
        lua_getinfo(L, "Sl", &frame);
        if (frame.currentline > 0) return frame.short_src + (':' + std::to_string(frame.currentline)) + ": ";
    }
    return {};
}

void reportIn(lua_State* L, lua_Debug*) {
    State::of(L).watchdog.check(L);
}

}  // namespace

Watchdog::Run::Run(Watchdog& watchdog) : watchdog_(watchdog) {
    const RunLimits& limits = watchdog.limits;
    if (watchdog.depth_++ == 0) {
        watchdog.deadline_ = std::chrono::steady_clock::now() + limits.time;
        watchdog.ceiling_ = std::min(watchdog.heap_ + limits.memory, limits.heap);
        watchdog.arm();
    }
    if (watchdog.depth_ > limits.depth) watchdog.stop("scripts are nested too deeply");
}

Watchdog::Run::~Run() {
    if (--watchdog_.depth_ > 0 || !watchdog_.stop_) return;
    watchdog_.stop_.reset();
    // The garbage of a script that was too greedy would count against the next one.
    if (watchdog_.heap_ + watchdog_.limits.memory / 2 > watchdog_.ceiling_) {
        lua_gc(watchdog_.thread_, LUA_GCCOLLECT, 0);
    }
}

void* Watchdog::reallocate(void* block, std::size_t oldSize, std::size_t newSize) {
    if (running() && newSize > oldSize && heap_ + (newSize - oldSize) > ceiling_) {
        stopForMemory();
        // Small blocks are always granted: Lua needs some outside any protected call to report an error.
        if (interpreting && newSize >= kLargeBlock) return nullptr;
    }
    void* moved = nullptr;
    if (newSize == 0) {
        std::free(block);
    } else if (moved = std::realloc(block, newSize); !moved) {
        return nullptr;
    }
    heap_ += newSize - oldSize;
    heapInLargeBlocks_ += sizeIfLarge(newSize) - sizeIfLarge(oldSize);
    if (running() && newSize >= kLargeBlock) {
        // Arming restarts the count of instructions, so this look at the clock replaces that one.
        overdue();
        arm();
    }
    return moved;
}

void Watchdog::arm() {
    const std::size_t affordable = stop_ ? 1 : kMostBytesUnwatched / (heapInLargeBlocks_ + 1);
    const std::size_t period = std::clamp<std::size_t>(affordable, 1, kMostInstructionsUnwatched);
    lua_sethook(thread_, reportIn, LUA_MASKCOUNT, static_cast<int>(period));
}

void Watchdog::stop(std::string_view reason) {
    if (!running() || stop_) return;
    stop_ = position(thread_).append(reason);
    arm();
}

void Watchdog::stopForMemory() {
    stop("the script has taken too much memory");
}

bool Watchdog::overdue() {
    if (running() && !stop_ && std::chrono::steady_clock::now() > deadline_) {
        stop("the script has run for too long");
    }
    return stop_.has_value();
}

void Watchdog::check(lua_State* L) {
    if (!overdue()) return;
    pushText(L, *stop_);
    lua_error(L);
}

}  // namespace moon::detail
