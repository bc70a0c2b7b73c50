/*
 * Keeps the state of named timers and locks an answer while its timer is active. Declaring creates
 * a timer, launching starts it at the given time, and resetting clears its flags. The lock depends
 * on the flags and not on the clock, so it is the tick of startTimerCountdown that opens an answer
 * whose time is up.
 */
#include "presentation/answers/clock/timer_locks.h"

#include <cmath>

#include "core/main.h"
#include "engine/answer_timers.h"
#include "presentation/answers/button/button_icons.h"
#include "presentation/answers/clock/countdown.h"
#include "presentation/answers/clock/page_countdown.h"

namespace moon {
namespace {

/// From the plate's right edge to the countdown, in layout units.
constexpr double kCountdownMargin = 3;

// A declaration lists names and seconds in turn: {"door", 30} is one, while {"door"} just names
// the timer that locks the answer.
bool declaresTimers(const Table& list) {
    return list[1].isText() && list.has(2);
}

/// Changes the timer of that name, when there is one.
void change(AnswerTimers& timers, const Value& name, const std::function<void(TimerState&)>& edit) {
    const auto key = name.toText();
    auto state = key ? timers.find(*key) : std::nullopt;
    if (!state) return;
    // The edit works on a copy of the state, so nothing changes until set() writes it back.
    edit(*state);
    timers.set(*key, *state);
}

std::optional<TimerState> lockOf(const AnswerTimers& timers, const Answer& answer) {
    const auto name = answer.first(field::timer).asText();
    return name ? timers.find(*name) : std::nullopt;
}

}  // namespace

void declareTimers(AnswerTimers& timers, const Answer& answer) {
    const Table own = answer.list(field::timer);
    const Table launched = answer.list(field::launchtimer);
    if (!declaresTimers(own) && !declaresTimers(launched)) return;

    const Table& pairs = own ? own : launched;
    for (int k = 1; k <= pairs.size(); k += 2) {
        const auto name = pairs[k].toText();
        // A timer that exists keeps its state, so declaring it again neither stops it nor changes
        // its length.
        if (!name || timers.find(*name)) continue;
        const double seconds = pairs[k + 1].toNumber().value_or(0);
        timers.set(*name, {.duration = std::isfinite(seconds) ? seconds : 0});
    }
}

void launchTimers(AnswerTimers& timers, const Answer& answer, Seconds now) {
    const Table pairs = answer.list(field::launchtimer);
    // Names stand at the odd places. The seconds between them are skipped, as the length comes
    // from the declared timer, which must therefore exist before the launch.
    for (int k = 1; k <= pairs.size(); k += 2) {
        change(timers, pairs[k], [now](TimerState& timer) {
            // All but the length starts afresh, so launching a running timer begins its time again
            // from `now`.
            timer = {
                .duration = timer.duration, .isActive = true, .startTime = static_cast<double>(now.count())};
        });
    }
}

void resetTimers(AnswerTimers& timers, const Answer& answer) {
    for (const Value& name : answer.list(field::reset_timer)) {
        change(timers, name, [](TimerState& timer) { timer.isActive = timer.isCompleted = false; });
    }
}

bool isLocked(const AnswerTimers& timers, const Answer& answer) {
    const auto timer = lockOf(timers, answer);
    return timer && timer->isActive && !timer->isCompleted;
}

void startTimerCountdown(Main& m, const AnswerButton& button) {
    if (!button.entry().inactiveTimer) return;
    // Looks the timer up at every call, so a launch or reset in the meantime shows at the next
    // tick. A timer that is gone reads as a default state.
    const auto timer = [&m, answer = button.answer()] {
        return lockOf(m.answerTimers, answer).value_or(TimerState{});
    };

    const Text countdown = drawTrailingText(m, button, getTimeToTimer(timer(), m.clock.sinceEpoch()),
                                            button.plateRight() - kCountdownMargin * m.screen.swx);
    countdown.setColor(button.page().textColor());

    countDown(m, *button.draw, [&m, timer, countdown, name = button.answer().first(field::timer)] {
        const Seconds now = m.clock.sinceEpoch();
        countdown.setText(getTimeToTimer(timer(), now));
        if (secondsLeft(timer(), now) > 0) return false;
        // This has to be stored before true is returned, since the page is then shown again and
        // isLocked would still find the timer active.
        change(m.answerTimers, name, [](TimerState& ended) {
            ended.isActive = false;
            ended.isCompleted = true;
        });
        return true;
    });
}

}  // namespace moon
