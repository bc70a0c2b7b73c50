#pragma once

#include <compare>

#include "script/numbers.h"

namespace moon {

/// Orders two values as conditions and limits do: numbers by their first 14 digits, texts byte by
/// byte. Anything else is equal only to itself, and otherwise unordered.
inline std::partial_ordering compareValues(const Value& left, const Value& right) {
    if (left.isText() && right.isText()) return left.view() <=> right.view();
    const auto leftNumber = definitelyNumber(left).asNumber();
    const auto rightNumber = definitelyNumber(right).asNumber();
    if (leftNumber && rightNumber) return *leftNumber <=> *rightNumber;
    return left == right ? std::partial_ordering::equivalent : std::partial_ordering::unordered;
}

}  // namespace moon
