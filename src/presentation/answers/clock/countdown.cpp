/*
 * Works out how long answer timers and room windows still run, and writes that as text. Both go
 * through `secondsUntil`, so a time that is past or not finite counts as 0. `at` computes a room's
 * current window, `recordIn` stores its seed in the answer, and `recordedIn` reads it back.
 */
#include "presentation/answers/clock/countdown.h"

#include <cmath>

#include "script/numbers.h"

namespace moon {
namespace {

constexpr double kMinute = 60;
constexpr double kHour = 3600;

double toNumber(Seconds date) {
    return static_cast<double>(date.count());
}

double secondsUntil(double end, Seconds now) {
    // Rounded up, so 0.2 seconds left still count as 1.
    const double left = std::ceil(end - toNumber(now));
    return std::isfinite(left) && left > 0 ? left : 0;
}

std::string twoDigits(double number) {
    // This only pads: 5.9 gives "05", and 100 stays "100".
    return (number < 10 ? "0" : "") + numberToText(std::floor(number));
}

std::string minutesAndSeconds(double seconds) {
    // Minutes do not wrap at 60: 3725 seconds give "62:05".
    return twoDigits(seconds / kMinute) + ":" + twoDigits(std::fmod(seconds, kMinute));
}

std::optional<RoomWindow> readRoom(const Answer& answer) {
    const Table room = answer.list(field::room);
    const RoomWindow window{.period = room[1].toNumber().value_or(0),
                            .shift = room[2].toNumber().value_or(0)};
    if (window.period > 0 && std::isfinite(window.period)) return window;
    return std::nullopt;
}

}  // namespace

double secondsLeft(const TimerState& timer, Seconds now) {
    return timer.startTime ? secondsUntil(*timer.startTime + timer.duration, now) : 0;
}

std::string getTimeToTimer(const TimerState& timer, Seconds now) {
    return minutesAndSeconds(secondsLeft(timer, now));
}

std::optional<RoomWindow> RoomWindow::at(const Answer& answer, Seconds now) {
    auto window = readRoom(answer);
    if (!window) return std::nullopt;
    // The seed is the window's number plus the shift. With period 3600, shift 600 and a time of
    // 10000, the number is 2, the seed 602 and the window's end 3600 * 3 + 600 = 11400.
    window->seed = std::floor((toNumber(now) - window->shift) / window->period) + window->shift;
    // A window that is over as soon as it opens would show its page again and again.
    return secondsLeft(*window, now) > 0 ? window : std::nullopt;
}

std::optional<RoomWindow> RoomWindow::recordedIn(const Answer& answer) {
    auto window = readRoom(answer);
    const auto seed = answer.list(field::room)[field::seed].asNumber();
    if (!window || !seed) return std::nullopt;
    window->seed = *seed;
    return window;
}

void RoomWindow::recordIn(const Answer& answer) const {
    answer.list(field::room).set(field::seed, seed);
}

double secondsLeft(const RoomWindow& room, Seconds now) {
    return secondsUntil(room.period * (room.seed + 1 - room.shift) + room.shift, now);
}

std::string getTimeToRoom(const RoomWindow& room, Seconds now) {
    const double left = secondsLeft(room, now);
    return twoDigits(left / kHour) + ":" + minutesAndSeconds(std::fmod(left, kHour));
}

}  // namespace moon
