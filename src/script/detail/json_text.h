#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "script/json.h"

// What every reader of JSON texts does alike, so that they take the same texts.
namespace moon::detail {

/// Where a low surrogate stands escaped without the high one before it, which no reader takes.
std::optional<std::size_t> loneLowSurrogate(std::string_view text);

/// The text as plain JSON, without a byte order mark.
std::string plainText(std::string_view text, json::Form form);

/// The number that RapidJSON found, read exactly.
double readNumber(std::string_view digits);

}  // namespace moon::detail
