/*
 * Keeps timers in a multimap sorted by due time: `after` and `every` add entries, and `runDue`
 * takes them off the front. A handle holds only a weak pointer, so it does not keep its timer
 * alive. Cancelled or ownerless entries stay queued until `nextDue` finds them at the front.
 */
#include "platform/timers.h"

#include <algorithm>

namespace moon {

struct Timer::State {
    std::optional<Milliseconds> period;
    Owner owner;
    // Shared, so that a callback outlives a `cancel` from inside itself.
    std::shared_ptr<Callback> callback;

    bool live() const { return callback && !owner.gone(); }
};

bool Timer::pending() const {
    const auto state = state_.lock();
    return state && state->live();
}

void Timer::cancel() {
    if (const auto state = state_.lock()) state->callback.reset();
}

Timer Timers::after(Milliseconds delay, Owner owner, Callback callback) {
    return start(delay, false, std::move(owner), std::move(callback));
}

Timer Timers::every(Milliseconds period, Owner owner, Callback callback) {
    return start(period, true, std::move(owner), std::move(callback));
}

Timer Timers::start(Milliseconds delay, bool repeats, Owner owner, Callback callback) {
    if (!callback) return {};
    delay = std::max(delay, 1ms);
    const auto state = std::make_shared<Timer::State>(Timer::State{
        .period = repeats ? std::optional(delay) : std::nullopt,
        .owner = std::move(owner),
        .callback = std::make_shared<Callback>(std::move(callback)),
    });
    const auto place = queue_.emplace(clock_.elapsed() + delay, state);
    // Equal times are placed after those already queued, so only a strictly earlier timer wakes
    // the loop.
    if (place == queue_.begin() && wake_) wake_();
    return Timer(state);
}

std::optional<Milliseconds> Timers::nextDue() {
    while (!queue_.empty() && !queue_.begin()->second->live()) queue_.extract(queue_.begin());
    if (queue_.empty()) return std::nullopt;
    return queue_.begin()->first;
}

void Timers::runDue() {
    const Milliseconds now = clock_.elapsed();
    for (auto due = nextDue(); due && *due <= now; due = nextDue()) {
        const auto state = std::move(queue_.extract(queue_.begin()).mapped());
        const auto callback = state->callback;
        if (const auto period = state->period) {
            // Queued before the callback runs, so that the callback can cancel it. With period
            // 100, due 1000 and now 1250 the next time is 1250 + 100 - 50 = 1300.
            queue_.emplace(now + *period - (now - *due) % *period, state);
        } else {
            // Inside its own callback a one-shot is already no longer pending.
            state->callback.reset();
        }
        (*callback)();
    }
}

}  // namespace moon
