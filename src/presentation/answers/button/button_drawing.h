#pragma once

#include <string>

#include "presentation/answers/answer_button.h"

namespace moon {

struct Main;

/// Draws the entry's caption, plate and pictures at the next place of its draw's flow.
void drawButton(Main& m, const SharedButton& button);

/// The button's own text with the variable that it shows, or what its `lua_text` gives a reader.
std::string liveCaption(Main& m, const AnswerButton& button);

/// Hides a reader's button and lets it appear, unless its page came in instantly.
void fadeIn(Main& m, const AnswerButton& button);

}  // namespace moon
