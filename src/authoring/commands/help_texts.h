#pragma once

#include <map>
#include <string>

namespace moon {

class Translator;

/// What each button of the command palette teaches, by its label without line breaks.
using HelpTexts = std::map<std::string, std::string, std::less<>>;

HelpTexts translateHelpTexts(Translator& Rus);

}  // namespace moon
