/*
 * Builds the rows for saving and loading progress and for the bookmarks that saving may cost. The
 * edition decides first: outside the single-book one slots are there for every book, and inside it
 * the balance is asked about that one book. The way to a bookmark by an ad closes the menu and
 * leaves the page, and brings the page back whether or not the ad succeeds.
 */
#include <cmath>

#include "core/edition.h"
#include "core/profile.h"
#include "economy/ads.h"
#include "economy/notices.h"
#include "economy/slots/save_slots.h"
#include "engine/pipeline.h"
#include "engine/variables.h"
#include "script/numbers.h"
#include "shell/menus/rows/common.h"

namespace moon::rows {
namespace {

/// The page is back by then.
constexpr Milliseconds kRewardDelay = 500ms;

bool hasSlots(Main& m) {
    return !m.edition.SINGLE_BOOK_MODE || m.balance.isQuestWithBookmarks(m.edition.SINGLE_BOOK_NUMBER);
}

// False in the single-book edition both for a book without slots and for one whose bookmarks are
// free, and then the count of bookmarks isn't shown.
bool slotsCostBookmarks(Main& m) {
    if (!m.edition.SINGLE_BOOK_MODE) return true;
    return hasSlots(m) && !m.balance.isQuestWithFreeBookmarks(m.edition.SINGLE_BOOK_NUMBER);
}

// The first page has a variable of its own, so a book can fill the screen there and not on later
// pages. An author editing the book never counts as such a reader.
bool readsFullscreenPage(Main& m) {
    const bool first = m.book.currentPage == kFirstPage;
    return !m.book.canEdit && m.variables.isOn(first ? sysvar::fullscreen_on_first_page : sysvar::fullscreen);
}

std::string countOfBookmarks(double count) {
    const bool few = count == 2 || count == 3 || count == 4;
    return numberToText(count) + (count == 1 ? " закладка" : few ? " закладки" : " закладок");
}

std::string countOfHours(int hours) {
    const int last = hours % 10;
    const bool few = last >= 2 && last <= 4;
    return std::to_string(hours) + (last == 1 && hours != 11 ? " час" : few ? " часа" : " часов");
}

std::string timeToBonus(Main& m) {
    const auto waited = static_cast<double>(m.clock.sinceEpoch().count()) - m.profile.lastTimeGetBookmarks();
    const double left = std::abs(static_cast<double>(Balance::secondsBeforeBookmarks.count()) - waited);
    // With 7200 seconds left this gives 2. A result of 0 is worded as less than an hour.
    const int hours = clampedInt(left / Seconds(1h).count());
    return hours > 0 ? countOfHours(hours) : m.Rus("меньше часа");
}

void grantBookmark(Main& m) {
    m.timers.after(kRewardDelay, [&m] {
        m.notices.animateSomeObject({.name = m.Rus("Закладки"), .imageFileName = "bookmark_item.png"});
    });
    // The count goes up at once and only the notice waits. The redraw must come after it, since
    // amountOfBookmarks reads the count while the rows are built.
    m.profile.savesCount.add(1);
    m.profile.updateProfile();
    m.side_menu.redraw();
}

void watchAdForBookmark(Main& m) {
    // Checked before anything is closed, so a reader who must wait keeps the menu and the page.
    if (!m.ads.timeToFreeShowAD()) {
        m.notices.animate_new_announce(m.Rus("Новая закладка будет доступна через ") +
                                       std::to_string(m.ads.waitForFreeAD().count()) + m.Rus(" секунд"));
        return;
    }
    m.side_menu.hide();
    m.pipeline.goAway(Leaving::Close2);
    const auto reward = [&m] {
        refreshPage(m, Arrival::Rect);
        grantBookmark(m);
    };
    // The page has been left by now, so both outcomes have to bring it back; only success adds the
    // bookmark.
    m.ads.simpleShowAd({.onSuccess = reward, .onFail = [&m] { refreshPage(m, Arrival::Rect); }});
}

}  // namespace

MenuRows saveProgressButton(Main& m) {
    if (!hasSlots(m)) return {};
    return {command(m, "Сохранить прогресс", "save-md.png", [&m] { m.slots.saveProgress(); })};
}

MenuRows saveProgressCircleButton(Main& m) {
    // The round button goes when saving isn't open to the reader, whereas the row in the menu
    // depends on the slots alone.
    if (readsFullscreenPage(m) || !m.slots.checkAccessToSave()) return {};
    return {circle("save-md.png", [&m] { m.slots.saveProgress(); })};
}

MenuRows loadProgressButton(Main& m) {
    if (!hasSlots(m)) return {};
    return {command(m, "Загрузить сохранение", "load-md.png", [&m] { m.slots.loadProgress(); })};
}

MenuRows amountOfBookmarks(Main& m) {
    if (!slotsCostBookmarks(m)) return {};
    std::string text = m.Rus("У вас ") + countOfBookmarks(m.profile.savesCount());
    // The second line appears only when the time of the last bonus is known, as the wait is
    // counted from it.
    if (m.profile.lastTimeGetBookmarks.present()) text += "\n" + m.Rus("До бонуса: ") + timeToBonus(m);
    return {{.text = std::move(text),
             .icon = "book-md.png",
             .fill = Gradient{Color::grey(0.9), Color::grey(0.5), Direction::Right},
             .inactive = true,
             .showBg = true}};
}

MenuRows freeAD(Main& m) {
    return {command(m, "Получить закладку", "play-md.png", [&m] { watchAdForBookmark(m); })};
}

}  // namespace moon::rows
