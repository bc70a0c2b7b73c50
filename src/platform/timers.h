#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "platform/clock.h"
#include "platform/lifetime.h"

namespace moon {

using Callback = std::function<void()>;

/// The callback, made to do nothing once its owner is gone.
inline Callback unlessGone(Owner owner, Callback callback) {
    return [owner = std::move(owner), callback = std::move(callback)] {
        if (callback && !owner.gone()) callback();
    };
}

/// A weak handle to a started timer. Dropping the handle does not stop the timer.
class Timer {
public:
    Timer() = default;

    /// True while the timer will still fire.
    bool pending() const;

    /// Stops the timer. Harmless when it has ended, and from inside its own callback.
    void cancel();

private:
    friend class Timers;
    struct State;
    explicit Timer(std::weak_ptr<State> state) : state_(std::move(state)) {}

    std::weak_ptr<State> state_;
};

/// One-shot and repeating timers. They fire in order of their time, and in the order in which they
/// were started when the time is the same. No delay is shorter than a millisecond, so a timer that
/// starts another cannot hold the event loop.
class Timers {
public:
    explicit Timers(const Clock& clock) : clock_(clock) {}
    Timers(const Timers&) = delete;
    Timers& operator=(const Timers&) = delete;

    Timer after(Milliseconds delay, Callback callback) { return after(delay, {}, std::move(callback)); }
    Timer after(Milliseconds delay, Owner owner, Callback callback);

    /// Repeats until cancelled. Periods missed while the loop was busy are skipped, not caught up.
    Timer every(Milliseconds period, Callback callback) { return every(period, {}, std::move(callback)); }
    Timer every(Milliseconds period, Owner owner, Callback callback);

    /// For the event loop: the clock reading at which `runDue` next has work.
    std::optional<Milliseconds> nextDue();

    /// For the event loop: fires every timer whose time has come.
    void runDue();

    /// For the event loop: `wake` is called when a new timer becomes the earliest.
    void onEarlierTimer(Callback wake) { wake_ = std::move(wake); }

private:
    Timer start(Milliseconds delay, bool repeats, Owner owner, Callback callback);

    const Clock& clock_;
    std::multimap<Milliseconds, std::shared_ptr<Timer::State>> queue_;
    Callback wake_;
};

}  // namespace moon
