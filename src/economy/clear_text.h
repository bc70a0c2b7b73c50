#pragma once

#include <string>
#include <string_view>

namespace moon {

/// An author's page or answer text as it is stored: without & ` @ { }, and with an em dash for a
/// hyphen that begins a line or stands between two blanks.
std::string clear_text(std::string_view text);

}  // namespace moon
