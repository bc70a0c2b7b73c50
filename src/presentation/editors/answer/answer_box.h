#pragma once

#include <string>

#include "core/ui/interface_kit.h"
#include "presentation/answers/answer_button.h"

namespace moon {

struct Main;

/// Scrolls the entry up, clear of an on-screen keyboard.
void scrollToEntry(const Main& m, const AnswerButton& button);

/// Opens a text box over an entry. It takes its text, and then the keyboard, a moment later. It grows
/// with what is typed, and the caption takes over its text when the editing ends.
TextInput openAnswerBox(Main& m, const SharedButton& button, std::string text, Toolbar toolbar);

/// Makes the box as tall as the caption would be with the box's text. It never shrinks.
void growToFitText(const Main& m, const AnswerButton& button, const TextInput& box);

/// The height of the plate, with the padding that a plain comment lacks.
double baseBoxHeight(const AnswerButton& button);

}  // namespace moon
