#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "script/value.h"

namespace moon {

/// The text form of a number: at most 14 significant digits, as in "0.3", "12" and "1e+15".
std::string numberToText(double number);

/// Reads a number as `tonumber` does: decimal or hexadecimal, with blanks around it allowed.
/// As there, "inf" and "nan" are numbers too.
std::optional<double> textToNumber(std::string_view text);

/// The number when it is whole and fits an int.
std::optional<int> exactInt(double number);

/// The number without its fraction, held within the range of an int. NaN gives 0.
int clampedInt(double number);

/// A value as conditions compare it: a text stays, a number is rounded to its text form, and
/// anything else is nil.
Value definitelyNumber(const Value& value);

}  // namespace moon
