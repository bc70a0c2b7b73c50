#pragma once

#include <string>

#include "platform/timers.h"
#include "presentation/answers/answer_button.h"

// The pictures and icons on and beside a plate.
namespace moon {

struct ButtonLook;
struct Main;

/// The book's background, picture and icon. One that is not on the device is downloaded and put in
/// its place when it arrives.
void drawPlateImages(Main& m, const SharedButton& button);

void drawTopIcon(const Main& m, AnswerButton& button, const ButtonLook& look);
void drawRunePrice(const Main& m, const AnswerButton& button);

/// A price or a countdown: black, at the plate's height, and ending at `right`.
Text drawTrailingText(const Main& m, const AnswerButton& button, std::string text, double right);

/// The side of the square icons beside a plate.
double editIconSize(const ScreenMetrics& screen);

/// Whether the author moves this entry, in place of editing it.
bool showsArrows(const Main& m, const AnswerListEntry& entry);

/// Draws the edit icon, the reply icon or the arrows, and gives the button its editor. The result
/// opens that editor, and is never empty.
Callback drawEditControls(Main& m, const SharedButton& button);

}  // namespace moon
