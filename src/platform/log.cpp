/*
 * Writes to standard error, and std::endl flushes after every line.
 */
#include "platform/log.h"

#include <iostream>

namespace moon {

void log_message(std::string_view line) {
    std::clog << line << std::endl;
}

}  // namespace moon
