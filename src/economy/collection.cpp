/*
 * Keeps the collection as book ids in the profile and works out the daily visit streak. Ownership
 * is the mere presence of a key; the stored value is the time of adding. A visit updates the
 * streak first, because the reward is computed from it.
 */
#include "economy/collection.h"

#include <algorithm>

#include "core/edition.h"
#include "core/main.h"
#include "core/profile.h"
#include "core/storage.h"
#include "economy/levels.h"
#include "engine/open_book.h"
#include "online/server/server_client.h"

namespace moon {
namespace {

constexpr Milliseconds kDailyRewardDelay = 2500ms;
constexpr double kMaxComboBonus = 10;

}  // namespace

bool Collection::checkBuy(std::optional<BookId> book) const {
    if (m.edition.SINGLE_BOOK_MODE) return true;
    if (!book) {
        // Applies only to a call without an id; asking for the same open book by its id looks in
        // the collection alone.
        if (m.book.state == BookState::InProgress || m.book.canEdit) return true;
        book = m.book.bookId();
    }
    return book && m.profile.boughtBooks().has(std::to_string(*book));
}

void Collection::buyBookForFree() {
    const auto book = m.book.bookId();
    if (!book) return;
    m.profile.boughtBooks().set(std::to_string(*book), m.clock.sinceEpoch().count());
    m.storage.saveJson("boughtBooks", m.profile.boughtBooks());
    m.profile.updateProfile();
}

void Collection::deleteBookFromCollection(BookId book) {
    m.profile.boughtBooks().erase(std::to_string(book));
    m.profile.updateProfile();
}

void Collection::add_views(BookId book, int count) {
    m.profile.freeviews.add(count);
    m.server.readers.tryAddViews(book, count);
}

void Collection::isDailyRewardNow() {
    Profile& profile = m.profile;
    const auto today =
        static_cast<double>(std::chrono::floor<std::chrono::days>(m.clock.sinceEpoch()).count());
    profile.LastDailyRewardDay.setIfAbsent(today);
    profile.FirstDayEver.setIfAbsent(today);

    // On the very first visit the day has just been set to today, so the difference is 0 and
    // nothing is rewarded. A clock set back gives a negative one and changes nothing.
    const double daysAway = today - profile.LastDailyRewardDay();
    if (daysAway <= 0) return;
    // After a visit yesterday a streak of 4 becomes 5; after a longer gap it restarts at 0.
    profile.comboDays.set(daysAway > 1 ? 0 : profile.comboDays() + 1);
    profile.LastDailyRewardDay.set(today);
    profile.totalDaysVisited.add(1);
    GiveDailyReward();
}

void Collection::GiveDailyReward() {
    if (m.edition.SINGLE_BOOK_MODE) return;
    // A streak of 5 gives 10 + 10 * 0.5 = 15; from 100 days on it stays at 110.
    const double reward = 10 + 10 * std::min(m.profile.comboDays() / 10, kMaxComboBonus);
    m.timers.after(kDailyRewardDelay, [this, reward] {
        m.levels.add_runes(reward);
        m.levels.addExp(reward);
    });
}

}  // namespace moon
