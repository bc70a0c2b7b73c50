#pragma once

#include <optional>
#include <string>

#include "engine/page.h"

namespace moon {

class Sandbox;
class Translator;
class Variables;

/// What follows an answer's caption to show a variable: " 12 монет/100", " 2 час 15 мин" or "".
std::string addVarShowText(const Answer& answer, const Variables& variables, Translator& Rus);

/// The caption that the answer's `lua_text` gives. Nothing without that script, after an error, and
/// when the result is neither a text nor a number.
std::optional<std::string> getLuaText(const Answer& answer, Sandbox& sandbox);

}  // namespace moon
