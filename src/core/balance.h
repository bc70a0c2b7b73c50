#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/book_id.h"
#include "platform/clock.h"

namespace moon {

struct Settings;

/// Pages in one part file of a book, and entries in one part file of a reading history.
inline constexpr int PART_SIZE = 500;
inline constexpr int PART_STACK_SIZE = 500;

// NOLINTBEGIN(readability-identifier-naming): the economy keeps its constants' established names.
enum class AdMode {
    /// A book has a price in runes.
    AD_PER_BOOK = 1,
    /// An interstitial comes every `PAGES_FOR_AD` pages.
    AD_PER_PAGES = 2,
};
// NOLINTEND(readability-identifier-naming)
inline constexpr AdMode MONETISATION_MODE = AdMode::AD_PER_PAGES;
inline constexpr int PAGES_FOR_AD = 50;
inline constexpr int RUNES_PER_AD = 5;
/// The author's share of the runes spent on a book.
inline constexpr double AUTHOR_REWARD = 0.7;
inline constexpr int COST_RUNES_PER_100_VIEWS = 99;
inline constexpr int COST_RUNES_PER_BOOK = 49;
inline constexpr int COST_RUNES_PER_COVER = 199;
inline constexpr int RUNES_FOR_RESSURECT = 10;
inline constexpr int BONUS_RUNES_PER_LIKE = 1;
inline constexpr int BONUS_RUNES_PER_COMMENT = 1;

struct Pack {
    int amount;
    int price;
};

struct AdReward {
    int runes = 0;
    int scissors = 0;
    int bookmarks = 0;
};

/// The timings, amounts and prices of the economy, and which books they treat specially.
class Balance {
public:
    explicit Balance(const Settings& settings) : settings_(settings) {}

    static constexpr Seconds secondsBeforeNewScissors{1800};
    static constexpr int maximumScissorsToRegen = 5;
    static constexpr int expPerPage = 4;
    static constexpr int expPerUnseal = 50;
    static constexpr Seconds secondsBeforeBookmarks{86400};
    /// The least time between two local writes of a book's pages.
    static constexpr Seconds saveDelay{60};

    /// Priced in runes.
    static constexpr std::array<Pack, 4> scissorsPacks{{{1, 25}, {5, 100}, {15, 200}, {30, 300}}};
    static constexpr std::array<Pack, 4> savesPacks{{{1, 25}, {5, 100}, {15, 200}, {30, 300}}};
    /// Priced in bookmarks.
    static constexpr std::array<Pack, 3> superLikePack{{{2, 5}, {5, 10}, {10, 15}}};
    /// The stages of the rewarded-ad ladder.
    static constexpr std::array<AdReward, 3> rewardForAD{
        {{.runes = 10, .scissors = 1}, {.runes = 20, .bookmarks = 3}, {.runes = 50}}};

    /// Mobile operators whose pages stand in for the server's answer when an account runs dry.
    static constexpr std::array<std::string_view, 4> providers{"beeline", "megafon", "mts", "tele2"};

    /// Whether the book's single-book edition has save slots.
    bool isQuestWithBookmarks(std::optional<BookId> book) const;
    /// Whether its saves cost no bookmark.
    bool isQuestWithFreeBookmarks(std::optional<BookId> book) const;
    /// Whether the multi-book edition treats it like a single-book edition.
    bool isQuestMonetized(std::optional<BookId> book) const;
    /// The variables that a reset of the book keeps; a name may begin with "global ".
    std::span<const std::string> eternalVars(std::optional<BookId> book) const;

    /// Ten runes for each whole minute, and at least ten.
    static int calculateWaitPrice(Seconds wait);

private:
    const Settings& settings_;
};

}  // namespace moon
