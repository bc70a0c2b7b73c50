#pragma once

#include "engine/page.h"
#include "platform/clock.h"

// The named timers of a book, which answers declare, launch and reset, and which lock an answer
// while they run.
namespace moon {

class AnswerTimers;
struct AnswerButton;
struct Main;

/// Creates the timers of the answer's `timer`, or else of its `launchtimer`, that do not exist yet.
/// A length that is no number counts as zero.
void declareTimers(AnswerTimers& timers, const Answer& answer);

void launchTimers(AnswerTimers& timers, const Answer& answer, Seconds now);
void resetTimers(AnswerTimers& timers, const Answer& answer);

/// Whether the first timer of the answer's `timer` runs. It does until a countdown has seen it end.
bool isLocked(const AnswerTimers& timers, const Answer& answer);

/// Shows the time left on a locked button. At zero the timer is completed and the page shown again.
void startTimerCountdown(Main& m, const AnswerButton& button);

}  // namespace moon
