#pragma once

#include <cstdint>
#include <map>
#include <variant>

#include "engine/sandbox/runner.h"
#include "platform/listeners.h"
#include "platform/scene/transitions.h"

namespace moon {

/// The timers, transitions and listeners that a book's scripts have started. They are bounded in
/// number, and end with their first error and with the book.
class Tasks {
public:
    using Id = std::uint64_t;
    using Work = std::variant<Timer, Transition, Subscription>;

    /// A task that is about to be started.
    struct Task {
        Id id;
        /// What the script gets: a record whose `cancel` ends the task.
        Value handle;
    };

    Tasks(Lua& lua, Runner& runner) : lua_(lua), runner_(runner) {}
    // Ending a timer, transition or subscription never throws, and a work is never valueless.
    ~Tasks() { cancelFrom(0); }  // NOLINT(bugprone-exception-escape)
    Tasks(const Tasks&) = delete;
    Tasks& operator=(const Tasks&) = delete;

    /// Throws a `ScriptError` when the book has too many already.
    Task prepare();
    /// One of the task's functions as a callback.
    Runner::Guarded callback(const Task& task, const Value& function);
    /// Gives the task's handle.
    Value started(const Task& task, Work work);

    void reset() { cancelFrom(0); }

private:
    void cancel(Id id);
    void cancelFrom(Id first);

    Lua& lua_;
    Runner& runner_;
    std::map<Id, Work> work_;
    Id nextId_ = 0;
};

}  // namespace moon
