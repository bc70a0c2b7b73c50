/*
 * Keeps the works that scripts have started in a map ordered by ascending id. A caller goes from
 * `prepare` to `callback` to `started` with the same task, because the handle and a failing
 * callback both find the work by that id.
 */
#include "engine/sandbox/tasks.h"

namespace moon {
namespace {

constexpr std::size_t kMaxTasks = 2'000;

bool hasEnded(const Tasks::Work& work) {
    if (const auto* subscription = std::get_if<Subscription>(&work)) return !subscription->active();
    if (const auto* timer = std::get_if<Timer>(&work)) return !timer->pending();
    return !std::get<Transition>(work).pending();
}

}  // namespace

Tasks::Task Tasks::prepare() {
    // Ended works stay in the map until it is full; only then are they swept out to make room.
    if (work_.size() >= kMaxTasks)
        std::erase_if(work_, [](const auto& task) { return hasEnded(task.second); });
    if (work_.size() >= kMaxTasks) throw ScriptError("too many timers, transitions and listeners");
    const Id id = nextId_++;
    return {id, lua_.record({{"cancel", lua_.function([this, id](const Args&) { cancel(id); })}})};
}

Runner::Guarded Tasks::callback(const Task& task, const Value& function) {
    // A timer that sets itself again and then fails repeats too, so what the failed call started ends as
    // well.
    const auto firstOfCall = std::make_shared<Id>();
    // If task 3 starts tasks 7 and 8 and then fails, `nextId_` was 7 when the call began, so 3, 7
    // and 8 all end.
    const Runner::Guarded guarded = runner_.guard(function, [this, id = task.id, firstOfCall] {
        cancel(id);
        cancelFrom(*firstOfCall);
    });
    return [this, guarded, firstOfCall](const Values& arguments) {
        *firstOfCall = nextId_;
        return guarded(arguments);
    };
}

Value Tasks::started(const Task& task, Work work) {
    work_.emplace(task.id, std::move(work));
    return task.handle;
}

void Tasks::cancel(Id id) {
    // The work leaves the map before it is cancelled, so a repeated or unknown id does nothing.
    if (auto task = work_.extract(id)) std::visit([](auto& work) { work.cancel(); }, task.mapped());
}

void Tasks::cancelFrom(Id first) {
    while (!work_.empty() && work_.rbegin()->first >= first) cancel(work_.rbegin()->first);
}

}  // namespace moon
