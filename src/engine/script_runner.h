#pragma once

#include <functional>
#include <string_view>

#include "script/value.h"

namespace moon {

/// Runs an author's code and gives the result of the function named `kind`; nil after an error.
using ScriptRunner = std::function<Value(std::string_view code, std::string_view kind)>;

}  // namespace moon
