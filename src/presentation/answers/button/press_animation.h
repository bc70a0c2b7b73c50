#pragma once

#include "presentation/answers/answer_button.h"

namespace moon {

struct Main;

/// Lifts the button above its neighbours and swells it for a moment. Does nothing once it is gone.
void pressButtonMd(Main& m, const SharedButton& button);

}  // namespace moon
