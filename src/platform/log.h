#pragma once

#include <string_view>

namespace moon {

/// Writes one diagnostic line to the console. Passwords and request bodies never go here.
void log_message(std::string_view line);

}  // namespace moon
