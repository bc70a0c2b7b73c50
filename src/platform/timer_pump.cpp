/*
 * Keeps one single-shot QTimer set for the earliest due time, runs what is due when it fires, then
 * sets it again.
 */
#include "platform/timer_pump.h"

#include <QTimer>
#include <algorithm>

namespace moon {
namespace {

constexpr Milliseconds kLongestSleep = 24h;

}  // namespace

TimerPump::TimerPump(Timers& timers, const Clock& clock)
    : timers_(timers), clock_(clock), alarm_(std::make_unique<QTimer>()) {
    alarm_->setSingleShot(true);
    alarm_->setTimerType(Qt::PreciseTimer);
    alarm_->callOnTimeout([this] {
        timers_.runDue();
        arm();
    });
    timers_.onEarlierTimer([this] { arm(); });
    arm();
}

TimerPump::~TimerPump() {
    timers_.onEarlierTimer(nullptr);
}

void TimerPump::arm() {
    if (const auto due = timers_.nextDue()) {
        // An overdue timer gives 0 ms; one 30 hours off wakes after 24, finds nothing due and
        // sleeps again.
        alarm_->start(std::clamp(*due - clock_.elapsed(), 0ms, kLongestSleep));
    }
}

}  // namespace moon
