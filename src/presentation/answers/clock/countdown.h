#pragma once

#include <optional>
#include <string>

#include "engine/answer_timers.h"
#include "engine/page.h"
#include "platform/clock.h"

// The arithmetic of answer timers and rooms, and the texts of their countdowns.
namespace moon {

/// Whole seconds until the timer ends; zero once it has, and for a timer without a usable length.
double secondsLeft(const TimerState& timer, Seconds now);

/// Minutes and seconds, as in "62:05".
std::string getTimeToTimer(const TimerState& timer, Seconds now);

/// One period of a room. All readers of a book are in the same window at the same time.
struct RoomWindow {
    /// Nothing unless the answer has a `room` whose period is a positive number.
    static std::optional<RoomWindow> at(const Answer& answer, Seconds now);
    /// The window that the list's build recorded in the answer.
    static std::optional<RoomWindow> recordedIn(const Answer& answer);
    /// The answer's operators then draw from this window's seed.
    void recordIn(const Answer& answer) const;

    double period = 0;
    double shift = 0;
    double seed = 0;
};

/// Whole seconds until the window closes and the next one opens.
double secondsLeft(const RoomWindow& room, Seconds now);

/// Hours, minutes and seconds, as in "100:00:00".
std::string getTimeToRoom(const RoomWindow& room, Seconds now);

}  // namespace moon
