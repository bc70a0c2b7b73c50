/*
 * Shows lists of books as shelves and leads from them to a book, the menu or another list. For a
 * server list, a request's callback hands the answer to `showBooks`, which clears the stage, sorts
 * the books into shelves and draws them; the collection takes the same path with no answer. What
 * was shown is kept in `shown_`, so that a change of layout can redraw it without asking the
 * server. `booksGroup` holds the current shelves, and the ways out either slide it off or fade it.
 */
#include "online/catalogue/catalogue.h"

#include "authoring/leaving.h"
#include "core/core.h"
#include "core/main.h"
#include "economy/cards/cards_game.h"
#include "economy/collection.h"
#include "economy/levels.h"
#include "economy/notices.h"
#include "engine/pipeline.h"
#include "engine/stories.h"
#include "online/catalogue/collection_list.h"
#include "online/catalogue/launcher.h"
#include "online/catalogue/news.h"
#include "online/catalogue/quick_books.h"
#include "online/catalogue/shelves_view.h"
#include "online/server/connectivity.h"
#include "online/server/server_client.h"
#include "shell/background.h"
#include "shell/busy_lock.h"
#include "shell/forms/form.h"
#include "shell/main_menu.h"
#include "shell/menus/left_menu.h"

namespace moon {
namespace {

using Kind = CatalogueAnswer::Kind;

constexpr Milliseconds kLockTime = 1000ms;
constexpr Milliseconds kSlideUpDelay = 1400ms;
constexpr Milliseconds kLeaveTime = 500ms;
constexpr Milliseconds kFadeTime = 300ms;
constexpr int kDailyBookmarks = 2;

constexpr std::string_view kGroupCaptions[] = {"Связь с админами в VK", "Общение с читателями в ВК",
                                               "Наша группа в ВК", "Обсудить квесты в ВК",
                                               "Группа Вконтакте"};

CatalogueCallback shownBy(Catalogue& catalogue) {
    return [&catalogue](const std::optional<CatalogueAnswer>& answer) { catalogue.showBooks(answer); };
}

/// A reader's list fails without a word of its own.
CatalogueCallback shownOrRegretted(Main& m) {
    return [&m](const std::optional<CatalogueAnswer>& answer) {
        if (!answer)
            m.notices.animate_new_announce(m.Rus("Сервер не ответил. Пожалуйста, попробуйте ещё раз"));
        // The missing answer is passed on too, so that after the notice the reader still gets the
        // collection or the main menu.
        m.catalogue.showBooks(answer);
    };
}

MenuLayout menuLayout(const Main& m) {
    if (m.book.canEdit) return MenuLayout::ShowBooksAuthor;
    return m.profile.currentGenre() ? MenuLayout::ShowMoreBooks : MenuLayout::ShowBestBooks;
}

}  // namespace

Catalogue::Catalogue(Main& m) : m(m) {
    m.relayout.add(*this, Depth::Screen);
}

void Catalogue::showMyBooks(BusyHold hold) {
    m.server.lists.loadMyBooks(shownBy(*this), hold);
}

void Catalogue::showAllBooks(BusyHold hold) {
    const bool shipped = lastAllBooksCommand == ListCommand::BestOnly;
    m.server.lists.loadAllBooks(shownOrRegretted(m), shipped ? ListSource::BestOnly : ListSource::Server,
                                hold);
}

void Catalogue::showGenreBooks(BusyHold hold) {
    m.server.lists.loadAllBooksGenre(shownOrRegretted(m), hold);
}

void Catalogue::showCards() {
    m.server.lists.loadAllBooks(shownBy(*this), ListSource::Cards);
}

void Catalogue::showCollection() {
    showBooks(std::nullopt);
}

void Catalogue::showBooks(const std::optional<CatalogueAnswer>& answer) {
    m.collection.isDailyRewardNow();
    m.connectivity.checkInternet();
    // No answer means either a failed request or a call from `showCollection`. An author, or a
    // reader who has bought nothing, goes to the menu; any other reader sees the collection, even
    // after a failed request.
    if (!answer && (m.book.canEdit || m.profile.getBoughtBooksSorted().empty())) {
        previosBookId.reset();
        // The list has failed or is empty, so leading on to the catalogue would only ask again.
        return m.mainMenu.showMainMenu(MenuLeadOn::Nowhere);
    }

    clearStage();
    // The shelves take over from whatever waited, once they have slid in.
    m.timers.after(kLockTime, [this, hold = m.busy.holder()] { m.busy.lockOut(hold); });
    if (answer && lastAllBooksCommand != ListCommand::MyBooks &&
        lastAllBooksCommand != ListCommand::BestOnly) {
        m.server.readers.loadCommentsAnswers([this](const auto& replies) { announceNewAnswers(m, replies); });
    }

    const bool cards = answer && answer->kind == Kind::Cards;
    // `previosBookId` is emptied as it is read, so the way back to a book belongs to these shelves
    // alone. A redraw takes it from `shown_` and does not lose it.
    shown_ = {.mode = !answer                         ? TileMode::Collection
                      : answer->kind == Kind::MyBooks ? TileMode::Author
                                                      : TileMode::Reader,
              .cards = cards,
              .shelves = shelvesOf(answer),
              .backToBook = std::exchange(previosBookId, std::nullopt)};
    if (shown_.shelves.empty()) shown_.shelves.push_back(emptyShelf());
    if (shown_.mode == TileMode::Reader) saveQuickBooksLater(shown_.shelves);
    drawShelves(Entrance::Slide);
}

void Catalogue::keep() {
    // Shelves that are kept under a book would come back in the old layout.
    onShow_ = booksGroup && booksGroup.shown();
}

void Catalogue::bringBack() {
    if (!booksGroup) return;
    // The flag is cleared as it is read. Shelves that were not on show are only refreshed; visible
    // ones are built again from `shown_`, without the entrance.
    if (!std::exchange(onShow_, false)) return refreshBooksGroup();
    refreshBooksGroup();
    drawShelves(Entrance::AtOnce);
}

void Catalogue::drawShelves(Entrance entrance) {
    booksGroup = m.zr_interface.newGroup();
    if (entrance == Entrance::Slide) {
        m.transitions.from(
            booksGroup, {.time = 750ms, .delay = 500ms, .x = m.screen.real_sw, .easing = Easing::InOutQuad});
    }
    const auto view = std::make_shared<ShelvesView>(m, booksGroup, shown_.mode);
    drawBars(view->column(), shown_.cards);
    view->show(shown_.shelves);
    if (shown_.cards) return;
    if (entrance == Entrance::Slide) {
        // The entrance waits 500 ms and runs for 750, so it ends at 1250 ms and the move up at
        // 1400 does not overlap it. The callback shares ownership of the view, which would
        // otherwise end with this method.
        m.timers.after(kSlideUpDelay, booksGroup, [view] { view->slideUp(); });
    } else {
        view->slideUp();
    }
}

void Catalogue::clearStage() {
    // The book's work is stopped while its view still exists, and only then does the pipeline
    // leave.
    if (m.pipeline.view()) {
        stopBookWork(m);
        m.pipeline.goAway();
    }
    m.stories.closeBook();
    // The delayed page change that would have cleared this has ended with its book.
    m.pipeline.lockAuthorCabinet = false;
    m.mainMenu.slideMenuOut();
    refreshBooksGroup();
    m.side_menu.applyLayout(menuLayout(m));
    m.background.setBlack();
    // Pays out the waiting experience and sets it to 0 straight away, so a delayed payout that is
    // still to come from the book's first page finds nothing left to add.
    m.levels.addExp(m.profile.delayExp());
    m.profile.delayExp.set(0);
}

std::vector<Shelf> Catalogue::shelvesOf(const std::optional<CatalogueAnswer>& answer) {
    const std::vector<CatalogueEntry> collection = makeCollectionList(m);
    if (!answer) return rowsOfTwo(shelf_key::boughtBooks, collection);
    switch (answer->kind) {
        case Kind::Shelves:
            return readerShelves(*answer,
                                 {.loggedIn = m.account.loggedIn(), .bestBooks = bestBooksVaultMode});
        case Kind::OneAuthor: return rowsOfTwo(shelf_key::exactAuthor, answer->books);
        case Kind::Cards: return cardRows(m.cardsGame.getMyCardsData().size());
        // Leaves the switch for the code below, which only the author's own list reaches.
        case Kind::MyBooks: break;
    }
    std::vector<CatalogueEntry> books = sortedForAuthor(answer->books, m.profile.sortQuests.value());
    announceAuthorsNews(m, books, answer->comments);
    // Put in after the sorting, so that it stays first, and after the news, so that it is not
    // taken for one of the author's books.
    books.insert(books.begin(), {.id = CatalogueEntry::kNewBookId, .name = m.Rus("Начать новую книгу")});
    return rowsOfTwo(shelf_key::my, books);
}

void Catalogue::saveQuickBooksLater(const std::vector<Shelf>& shelves) {
    std::size_t books = 0;
    for (const Shelf& shelf : shelves) books += shelf.entries.size();
    // The wait grows with the number of books: 40 of them give 5500 ms in the vault mode and 800
    // ms otherwise.
    const auto delay = bestBooksVaultMode ? 1500ms + 100ms * books : 20ms * books;
    m.timers.after(delay, [this] { m.quickBooks.save(); });
}

void Catalogue::drawBars(const Group& column, bool cards) {
    const Form bars(m, column);
    // The upper bound is the last index, 4 for the five captions.
    const std::size_t caption = Random().between<std::size_t>(0, std::size(kGroupCaptions) - 1);
    bars.button(m.Rus(kGroupCaptions[caption]), -21, [this] { m.system.openUrl(m.settings.groupLink); });

    if (cards || lastAllBooksCommand == ListCommand::BestOnly) {
        bars.button(cards ? m.Rus("(Карточные бои в разработке)") : "", -7, [] {});
    } else {
        const std::string state = m.profile.hideBoughtFlag() ? m.Rus("Вкл") : m.Rus("Выкл");
        bars.button(m.Rus("Скрывать купленные: ") + state, -7, [this] { flipHideBought(); });
    }

    // The callback carries its own copy, so its target stays the same when `shown_` is replaced.
    // The back key and the lower bar share this callback, except where that bar opens the side
    // menu.
    const std::optional<BookId> book = shown_.backToBook;
    const Callback back = [this, book] { book ? returnToBook(*book) : show_books_back_func(); };
    m.back.install(back);
    if (m.book.canEdit || lastAllBooksCommand == ListCommand::MyBooks) {
        bars.button("", 7, [this] { m.side_menu.show(); });
        const double side = 7.5 * m.screen.shx;
        m.zr_interface.newImage(column, "sidemenu_old.png",
                                {.x = m.screen.sw / 2, .y = 7 * m.screen.shx, .width = side, .height = side});
    } else {
        bars.button(book ? m.Rus("Назад к книге") : m.Rus("Главное меню"), 7, back);
    }
}

void Catalogue::flipHideBought() {
    constexpr Milliseconds kSlideTime = 300ms;
    if (!m.busy.isntLocked()) return;
    m.profile.hideBoughtFlag.toggle();
    m.profile.updateProfile();
    slideAway(kSlideTime);
    // The list is asked for only when the old shelves have slid out, and by then the flipped
    // setting is in the profile.
    m.timers.after(kSlideTime, [this] { m.book.canEdit ? showMyBooks() : showAllBooks(); });
}

void Catalogue::returnToBook(BookId book) {
    const BusyHold hold = m.busy.isntLocked();
    if (!hold) return;
    // The callback installed by `drawBars` would open this book once more, so the back key is
    // pointed at the main menu before the launch.
    m.back.install([this] { show_books_back_func(); });
    m.launcher.reopen(book);
    slideAway(kLeaveTime);
    // The hold is kept for as long as the slide lasts, so a second tap during it finds the lock
    // taken and returns above.
    m.timers.after(kLeaveTime, [this, hold] { m.busy.lockOut(hold); });
}

void Catalogue::show_books_back_func() {
    slideAway(kLeaveTime);
    m.mainMenu.showMainMenu();
}

void Catalogue::slideAway(Milliseconds time) {
    // Emptying the member first lets new shelves be drawn while the old ones are still moving; the
    // end of the slide then removes the old group and not the new one. The entrance is cancelled
    // because it moves the same x.
    const Group leaving = std::exchange(booksGroup, {});
    m.transitions.cancel(leaving);
    m.transitions.to(
        leaving, {.time = time, .x = -m.screen.real_sw, .easing = Easing::InQuad, .onComplete = [leaving] {
                      leaving.remove();
                  }});
}

void Catalogue::getOutbooksGroup(Milliseconds delay) {
    // The book takes over from the shelves, and from whatever waited.
    m.busy.lockOut();
    // Only the alpha changes: unlike after `slideAway`, the group stays in `booksGroup` beneath
    // the book.
    m.transitions.to(booksGroup, {.time = kFadeTime, .delay = delay, .alpha = 0, .easing = Easing::InQuad});
}

void Catalogue::startNewBook() {
    // Held until the shelves have gone, or a double click would make two books.
    const BusyHold hold = m.busy.isntLocked();
    if (!hold) return;
    m.server.books.createNewBook(hold, [this, hold](const auto&) {
        m.transitions.to(booksGroup, {.time = kFadeTime, .alpha = 0});
        // The lock is released last, after the fade and after the author's list has been requested
        // again. Both callbacks carry the hold to get there.
        m.timers.after(kFadeTime, [this, hold] {
            refreshBooksGroup();
            showMyBooks();
            m.busy.lockOut(hold);
        });
    });
}

void Catalogue::drawLoneTile(const Group& parent, double slot, const CatalogueEntry& entry) {
    BookTile::create(m, parent, slot, entry, TileMode::Reader)->drawMe();
}

void Catalogue::updateBookmarkTimer() {
    if (m.edition.SINGLE_BOOK_MODE && !m.balance.isQuestWithBookmarks(m.edition.SINGLE_BOOK_NUMBER)) return;
    NumberField& lastGrant = m.profile.lastTimeGetBookmarks;
    const auto now = static_cast<double>(m.clock.sinceEpoch().count());
    if (lastGrant.present()) {
        // Too early, so the old time stays. Writing the new one here would push the grant further
        // off with each call.
        if (now - lastGrant() < Seconds(Balance::secondsBeforeBookmarks).count()) return;
        m.notices.animateSomeObject({.name = m.Rus("Закладки дня"),
                                     .quantity = std::to_string(kDailyBookmarks),
                                     .imageFileName = "bookmark_item.png"});
        m.profile.savesCount.add(kDailyBookmarks);
        m.side_menu.redraw();
    }
    // The count restarts from now and not from when the grant fell due, so three missed periods
    // bring two bookmarks, not six. The first call, with no time recorded, grants nothing and only
    // starts the count.
    lastGrant.set(now);
    m.profile.updateProfile();
}

}  // namespace moon
