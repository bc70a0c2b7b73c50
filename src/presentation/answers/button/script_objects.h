#pragma once

#include "script/value.h"

namespace moon {

struct AnswerButton;
struct Main;

/// The button as an entry of `answers_objects`: its plate `rect` and its caption `text`, which name
/// each other and the parts that belong to them.
Table toScriptObject(Main& m, const AnswerButton& button);

}  // namespace moon
