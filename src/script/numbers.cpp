/*
 * Converts between doubles, ints and text; `exactInt` builds on `clampedInt`, and
 * `definitelyNumber` sends a number through both text conversions to round it.
 */
#include "script/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace moon {
namespace {

constexpr int kSignificantDigits = 14;
constexpr double kSmallestInt = std::numeric_limits<int>::min();
constexpr double kLargestInt = std::numeric_limits<int>::max();

}  // namespace

std::string numberToText(double number) {
    char digits[32];
    const auto written = std::to_chars(std::begin(digits), std::end(digits), number,
                                       std::chars_format::general, kSignificantDigits);
    return {digits, written.ptr};
}

std::optional<double> textToNumber(std::string_view text) {
    // `strtod` needs a terminating zero, which a view need not have.
    const std::string terminated(text);
    char* end = nullptr;
    const double number = std::strtod(terminated.c_str(), &end);
    const auto used = static_cast<std::size_t>(end - terminated.c_str());
    // Nothing read is a failure, and only blanks may follow the number: "12 " passes, "12a" does
    // not.
    if (used == 0 || text.find_first_not_of(" \t\n\v\f\r", used) != text.npos) return std::nullopt;
    return number;
}

std::optional<int> exactInt(double number) {
    const int whole = clampedInt(number);
    // 3.5 becomes 3 and 3e9 becomes the largest int, so neither equals its original. NaN equals
    // nothing.
    return whole == number ? std::optional(whole) : std::nullopt;
}

int clampedInt(double number) {
    // Clamping comes before the cast, which is undefined for values out of range; NaN would slip
    // through the clamp.
    return std::isnan(number) ? 0 : static_cast<int>(std::clamp(number, kSmallestInt, kLargestInt));
}

Value definitelyNumber(const Value& value) {
    // 0.1 + 0.2 becomes "0.3" and then exactly 0.3.
    if (const auto number = value.asNumber()) return textToNumber(numberToText(*number));
    return value.isText() ? value : Value();
}

}  // namespace moon
