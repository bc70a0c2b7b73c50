/*
 * Does the bookkeeping for a page change: it refreshes the globals that scripts read, records the
 * visit, and near the end names the page current and saves. The system variables are set before
 * the progress takes the thread from a variable. One repeating timer, shared by successive pages,
 * writes the clock into the `time` variable.
 */
#include "engine/visits.h"

#include "core/core.h"
#include "engine/history.h"
#include "engine/progress.h"
#include "engine/variables.h"

namespace moon {
namespace {

constexpr Milliseconds kClockPeriod = 1s;
constexpr Milliseconds kExperienceDelay = 2s;

}  // namespace

void Visits::newPageOperations(PageId page, std::optional<PageRef> previous) {
    OpenBook& book = in_.book;
    in_.history.rebuildEmptyAssocStack();

    if (page != kFirstPage && in_.ports.catalogue.hasBooksGroup()) in_.ports.catalogue.refreshBooksGroup();
    in_.ports.presentation.cancelFixEditGroupTimers();
    // `currentPage` still names the page being left, as it is assigned near the end. Showing the
    // same page again therefore keeps its update timers.
    if (page != book.currentPage) in_.ports.presentation.cancelUpdateTimers();

    setSystemVariables(page, previous);
    startGlobalTimer();
    in_.progress.takeThreadFromVariable();
    in_.progress.drawRightSideMenu();

    if (page == kFirstPage) {
        visitFirstPage();
    } else {
        in_.history.push(book.tab == 0 ? PageRef(page) : PageRef::inThread(book.tab, page));
    }
    noteReadingTime();
    in_.progress.noteVisit(page);
    // Without the thread, even in one: books' conditions rely on that.
    in_.history.markVisited(page);

    book.currentPage = page;
    in_.progress.save();
    in_.core.profile.settlePayment();
}

void Visits::setSystemVariables(PageId page, std::optional<PageRef> previous) {
    Variables& variables = in_.variables;
    const bool isAuthor = in_.book.canEdit || in_.ports.catalogue.isMyBooksList();
    variables.setGlobal(sysvar::isWindows, in_.core.edition.WINDOWS_BUILD ? 1 : 0);
    variables.setGlobal(sysvar::current_id, page);
    variables.setGlobal(sysvar::previos_id, {});
    variables.setGlobal(sysvar::previous_id, previous ? previous->toValue(in_.core.lua) : Value());
    variables.setGlobal(sysvar::version, CURRENT_VERSION);
    // False, not 0, so that a script can write `if g.isAuthor`.
    variables.setGlobal(sysvar::isAuthor, isAuthor ? Value(1) : Value(false));
    variables.setGlobal(sysvar::safePage, variables.global(sysvar::safePage).orElse(kFirstPage));
    variables.setGlobal(sysvar::networkConnection, in_.ports.server.internetAvailable() ? 1 : 0);
}

void Visits::startGlobalTimer() {
    // Without this check each page would start the timer afresh. After `cancelGlobalTimer` the
    // next page starts it again.
    if (globalTimer_.pending()) return;
    globalTimer_ = in_.core.platform.timers.every(kClockPeriod, lifetime_, [this] {
        in_.variables.setGlobal(sysvar::time, in_.core.platform.clock.sinceEpoch().count());
    });
}

void Visits::visitFirstPage() {
    Profile& profile = in_.core.profile;
    if (profile.delayExp() > 0) {
        // The amount is read when the timer fires. With 50 waiting and two visits a second apart,
        // the first callback adds 50 and sets 0, so the second adds 0.
        in_.core.platform.timers.after(kExperienceDelay, lifetime_, [this, &profile] {
            in_.ports.rewards.addExp(profile.delayExp());
            profile.delayExp.set(0);
        });
    }
    if (const auto book = in_.book.bookId()) profile.viewedBooks().set(std::to_string(*book), true);
}

void Visits::noteReadingTime() {
    const auto book = in_.book.bookId();
    const Table collection = in_.core.profile.boughtBooks();
    // Writing the time for a book outside this table would add it to the bought books.
    if (!book || !collection.has(std::to_string(*book))) return;
    collection.set(std::to_string(*book), in_.core.platform.clock.sinceEpoch().count());
}

}  // namespace moon
