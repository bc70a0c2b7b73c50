/*
 * Reads numbers and ranges out of free text and answers whether a number is among them. The
 * helpers eat the text from its front, and the constructor sorts and merges what they find.
 * `contains` relies on that order for its binary search.
 */
#include "authoring/search/number_list.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

namespace moon {
namespace {

constexpr std::string_view kDigits = "0123456789";

void skipTo(std::string_view& text, std::size_t offset) {
    text.remove_prefix(std::min(offset, text.size()));
}

void skipBlanks(std::string_view& text) {
    skipTo(text, text.find_first_not_of(" \t\r\n"));
}

void skipToDigit(std::string_view& text) {
    skipTo(text, text.find_first_of(kDigits));
}

/// Takes the digits at the start of the text. Too many of them give the largest number.
std::optional<int> takeNumber(std::string_view& text) {
    if (text.empty() || kDigits.find(text.front()) == kDigits.npos) return std::nullopt;
    // `from_chars` leaves the number alone when the digits overflow, so the largest `int` set here
    // stays.
    int number = std::numeric_limits<int>::max();
    std::from_chars(text.data(), text.data() + text.size(), number);
    skipTo(text, text.find_first_not_of(kDigits));
    return number;
}

std::optional<int> takeRangeEnd(std::string_view& text) {
    skipBlanks(text);
    if (!text.starts_with('-')) return std::nullopt;
    text.remove_prefix(1);
    skipBlanks(text);
    return takeNumber(text);
}

}  // namespace

NumberList::NumberList(std::string_view text) {
    std::vector<Range> listed;
    for (skipToDigit(text); !text.empty(); skipToDigit(text)) {
        const int from = *takeNumber(text);
        // Without a number after the dash the range is its start alone: "5-" gives 5 to 5.
        const int to = takeRangeEnd(text).value_or(from);
        listed.push_back({std::min(from, to), std::max(from, to)});
    }

    std::ranges::sort(listed, {}, &Range::first);
    for (const Range& range : listed) {
        // "3-8, 1-5, 10" is sorted to 1-5, 3-8, 10 and merged to 1-8, 10.
        if (ranges_.empty() || range.first > ranges_.back().last) {
            ranges_.push_back(range);
        } else {
            ranges_.back().last = std::max(ranges_.back().last, range.last);
        }
    }
}

bool NumberList::contains(int number) const {
    // The first range that ends at or after the number is the only one that can hold it. For 9 in
    // 1-8, 10 that is 10, which starts too late.
    const auto range = std::ranges::lower_bound(ranges_, number, {}, &Range::last);
    return range != ranges_.end() && range->first <= number;
}

}  // namespace moon
