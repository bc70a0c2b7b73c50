#include "core/book_id.h"

#include <cmath>

#include "script/value.h"

namespace moon {

std::optional<BookId> toBookId(const Value& numberOrDigits) {
    // Beyond 14 digits a number's text form is no longer its digits.
    constexpr double kLimit = 1e14;
    const auto number = numberOrDigits.toNumber();
    if (!number || !(std::abs(*number) < kLimit) || std::trunc(*number) != *number) return std::nullopt;
    return static_cast<BookId>(*number);
}

std::string storyNameOf(BookId id) {
    return "story" + std::to_string(id);
}

}  // namespace moon
