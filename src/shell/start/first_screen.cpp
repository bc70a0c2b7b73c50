/*
 * Picks the first screen of a run and starts it behind a load caption. `chooseRoute` tries, in
 * order, the single-book edition, a book named by a notification, the last open book and the
 * routes without a book, which depend on whether this is the first launch. Most screens start
 * through `startSoon`, which shows a numbered caption, waits briefly, runs the screen and clears
 * the caption. Whichever route is taken, `routeFirstScreen` also sets timers for the Sunday notice
 * and the bookmark update.
 */
#include "core/core.h"
#include "core/main.h"
#include "engine/book_files.h"
#include "engine/stories.h"
#include "online/catalogue/catalogue.h"
#include "online/server/server_client.h"
#include "shell/background.h"
#include "shell/main_menu.h"
#include "shell/start/start_screens.h"
#include "shell/start/startup.h"
#include "shell/start/tutorials.h"

// The half of `Startup` that decides which screen a run begins with.
namespace moon {
namespace {

/// Lets the background and the caption be drawn before the work of the first screen begins.
constexpr Milliseconds kScreenDelay = 100ms;
constexpr Milliseconds kTutorialDelay = 2000ms;
constexpr Milliseconds kSundayNoticeDelay = 2000ms;
constexpr Milliseconds kBookmarkBonusDelay = 2500ms;

}  // namespace

void Startup::routeFirstScreen() {
    m.background.setBlack();
    showLoadCaption(RouteMark::Started);
    chooseRoute();
    m.timers.after(kSundayNoticeDelay, [this] { m.startScreens.createSundaySpoilerDialog(); });
    m.timers.after(kBookmarkBonusDelay, [this] { m.catalogue.updateBookmarkTimer(); });
}

void Startup::chooseRoute() {
    const auto loadShipped = [this] { m.stories.loadStoryFromVault(); };
    const auto lastLaunch = m.storage.loadData(book_key::last::lastLaunch);

    if (const auto book = m.edition.SINGLE_BOOK_NUMBER) {
        openForReading(*book);
        startSoon(RouteMark::SingleBook, loadShipped);
    } else if (notificationBookId_) {
        m.stories.openBook(*notificationBookId_);
        startSoon(RouteMark::NotifiedBook, loadShipped);
    } else if (const auto origin = continuableBook(lastLaunch)) {
        m.startScreens.continueQuest(*origin);
    } else {
        routeWithoutBook(lastLaunch);
    }
}

// A shipped book is offered whatever `lastLaunch` says, while a stored one needs the mark "1". A
// vault book that is not shipped, or that meets the lite version, can still be continued from its
// stored copy.
std::optional<BookOrigin> Startup::continuableBook(const std::optional<std::string>& lastLaunch) {
    if (!m.book.isOpen()) return std::nullopt;
    const BookId book = *m.book.bookId();
    const bool offersShipped = m.book.bookIsFromVault && !m.profile.liteVersion();
    if (offersShipped && m.bookFiles.isShipped(book)) return BookOrigin::Vault;
    if (lastLaunch == "1" && m.bookFiles.isStored(book)) return BookOrigin::Device;
    // The pages never reached the device, as after a kill during their download from the preview:
    // "Продолжить" would only lead to the main menu.
    return std::nullopt;
}

void Startup::routeWithoutBook(const std::optional<std::string>& lastLaunch) {
    if (m.run.FIRSTLAUNCH) return routeFirstLaunch();
    // The last run ended before it showed a page, and an absurd text size may be why.
    if (lastLaunch == "0") {
        m.screen.fontSize = m.screen.defaultSmallFontSize;
        m.storage.saveData("fontSize", m.screen.fontSize);
    }
    startSoon(RouteMark::MainMenu, [this] { m.mainMenu.showMainMenu(); });
}

void Startup::routeFirstLaunch() {
    if (m.edition.WINDOWS_BUILD) {
        startSoon(RouteMark::DesktopMainMenu, [this] { m.mainMenu.showMainMenu(); });
    } else if (m.profile.liteVersion()) {
        m.mainMenu.readOnlineBooksFunc();
        // This route and the next do not pass through `startSoon`, so they clear the caption
        // themselves.
        clearLoadCaption();
    } else if (!m.run.DEFAULT_BOOK_FOR_QUESTS) {
        m.mainMenu.readBestBooksFunc();
        clearLoadCaption();
        markShippedShelf();
    } else if (m.startScreens.defaultBookChosen) {
        openDefaultBook();
    } else {
        // With a preset book that the reader did not pick, the server is asked first and the book
        // opens from its callback.
        m.server.books.getDefaultBook([this] { openDefaultBook(); });
    }
}

void Startup::startSoon(RouteMark mark, Callback screen) {
    showLoadCaption(mark);
    // The closure owns `screen`, because it runs after this call has returned.
    m.timers.after(kScreenDelay, [this, screen = std::move(screen)] {
        screen();
        clearLoadCaption();
    });
}

void Startup::openForReading(BookId book) {
    m.stories.openBook(book);
    m.book.name = m.storage.loadDataFromVault(m.book.key(book_key::name)).value_or("");
    m.book.canEdit = false;
    // `restoreOpenBook` takes only "yes" for edit mode, so this value comes back as reading mode.
    m.storage.saveData(book_key::last::canEdit, "1");
}

void Startup::openDefaultBook() {
    // What the annotation shows until the catalogue has given the book's real figures.
    constexpr int kLikes = 568;
    constexpr int kLength = 123'000;

    // The book set for this run, by the reader's choice or beforehand, wins over the default from
    // the settings.
    const BookId book = m.run.DEFAULT_BOOK_FOR_QUESTS.value_or(m.settings.defaultBook);
    m.profile.paidedBooks().set(std::to_string(book), true);
    openForReading(book);
    m.book.state = BookState::Published;
    m.storage.saveData(m.book.key(book_key::likes), kLikes);
    m.storage.saveData(m.book.key(book_key::len), kLength);
    markShippedShelf();

    startSoon(RouteMark::DefaultBook, [this] {
        m.stories.loadStoryFromVault();
        m.timers.after(kTutorialDelay, [this] {
            // The flag is read when the timer fires, not when it is set, so a change in those two
            // seconds counts.
            if (m.run.FIRSTLAUNCH) startTutorials(m);
        });
    });
}

// Puts the catalogue into its vault mode and marks the open book as a vault book, both in memory,
// where `continuableBook` reads it, and in storage.
void Startup::markShippedShelf() {
    m.catalogue.lastAllBooksCommand = ListCommand::BestOnly;
    m.catalogue.bestBooksVaultMode = true;
    m.book.bookIsFromVault = true;
    m.storage.saveData(book_key::last::bookIsFromVault, "1");
}

}  // namespace moon
