#pragma once

#include <string>
#include <string_view>

namespace moon {

/// The key of a text in the translation table: its Russian and Latin letters in Latin form, with
/// everything else dropped. Table files are keyed this way, so the forms can never change.
std::string transliterateRusToEng(std::string_view text);

}  // namespace moon
