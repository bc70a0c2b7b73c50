#pragma once

#include <optional>
#include <string>

#include "platform/controls/text_input.h"
#include "presentation/answers/answer_button.h"

namespace moon {

struct Main;

/// Replaces the button by a box whose every change goes into the local variable named by `input_var`.
/// It starts with the answer's text, or with `typed`.
TextInput openReaderInput(Main& m, const SharedButton& button, const std::optional<std::string>& typed = {});

}  // namespace moon
