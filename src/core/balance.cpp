/*
 * Answers per-book questions from the settings, where no book means no or an empty list, and
 * prices waiting time.
 */
#include "core/balance.h"

#include <algorithm>

#include "core/settings.h"

namespace moon {

bool Balance::isQuestWithBookmarks(std::optional<BookId> book) const {
    return book && settings_.booksWithBookmarks.contains(*book);
}

bool Balance::isQuestWithFreeBookmarks(std::optional<BookId> book) const {
    return book && settings_.booksWithFreeBookmarks.contains(*book);
}

bool Balance::isQuestMonetized(std::optional<BookId> book) const {
    return book && settings_.monetizedQuests.contains(*book);
}

std::span<const std::string> Balance::eternalVars(std::optional<BookId> book) const {
    // The span views the list held in the settings, so it must not outlive that list.
    if (!book || !settings_.eternalVars.contains(*book)) return {};
    return settings_.eternalVars.at(*book);
}

int Balance::calculateWaitPrice(Seconds wait) {
    constexpr int kRunesPerMinute = 10;
    // Partial minutes are dropped: 150 seconds cost 20 runes, while 59 seconds are raised to one
    // minute and cost 10.
    const auto minutes = std::max(std::chrono::floor<std::chrono::minutes>(wait), 1min);
    return kRunesPerMinute * static_cast<int>(minutes.count());
}

}  // namespace moon
