#pragma once

#include "platform/timers.h"
#include "presentation/answers/answer_button.h"

// From a pressed button to the next page. Each delayed step runs whatever the reader does meanwhile,
// unless the book is left.
namespace moon {

enum class Restart;
struct Main;

/// How long a press is seen before its answer acts.
inline constexpr Milliseconds kPressLead = 100ms;

/// Applies the answer's effects, then rates the book, asks for payment or changes the page.
void takeAnswer(Main& m, const SharedButton& button);

/// Takes the page away and brings in the answer's, unless another tap has begun a change.
void changePage(Main& m, const SharedButton& button);

/// Shows the page that the answer leads to, with no leaving animation.
void showTarget(Main& m, const AnswerButton& button, Arrival kind);

Arrival arrivalOf(const Answer& answer);

/// Takes the page away and, unless another tap has begun a change, restarts the book and shows `next`.
void leaveAndRestart(Main& m, Restart kind, const ShowPageOptions& next);

/// For the callback of a dialog, a payment or an ad: it does nothing once the open book has been left.
Callback whileBookIsOpen(const Main& m, Callback action);

}  // namespace moon
