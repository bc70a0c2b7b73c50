#pragma once

#include "presentation/answers/answer_button.h"

namespace moon {

struct Main;

/// Replaces the button by a box whose every change goes into the local variable named by `input_var`.
void openReaderInput(Main& m, const SharedButton& button);

}  // namespace moon
