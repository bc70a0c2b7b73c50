#pragma once

#include <optional>
#include <vector>

#include "core/book_id.h"
#include "core/busy_hold.h"
#include "core/ui/relayout.h"
#include "online/catalogue/book_tile.h"
#include "online/catalogue/shelves.h"
#include "platform/clock.h"
#include "platform/scene/group.h"

namespace moon {

struct CatalogueAnswer;
struct CatalogueEntry;
struct Main;
struct Shelf;

/// The list of books that was asked for last.
enum class ListCommand { None, BestOnly, OnlineOnly, MyBooks };

/// The screen with the shelves of books. Delayed work of a screen is owned by its group and ends with it.
class Catalogue final : public Keeper {
public:
    explicit Catalogue(Main& m);

    /// The screen on show is drawn anew with the same shelves, and asks nothing of the server. One
    /// kept under a book is let go.
    void keep() override;
    void bringBack() override;

    /// Closes the open book and replaces the screen. Without a list it shows the reader's collection,
    /// or the main menu when that is empty or the list was an author's. It releases the busy lock.
    void showBooks(const std::optional<CatalogueAnswer>& answer);

    // These ask the server client for a list and show the answer. The reader waits for it under
    // `hold`, when there is a wait.
    void showMyBooks(BusyHold hold = {});
    /// The list that `lastAllBooksCommand` names.
    void showAllBooks(BusyHold hold = {});
    /// The list of the profile's `currentGenre`.
    void showGenreBooks(BusyHold hold = {});
    void showCards();
    void showCollection();

    /// Has the server make an empty book, and shows the author's list again.
    void startNewBook();

    /// Releases the busy lock and fades the screen out. The screen stays, under the book.
    void getOutbooksGroup(Milliseconds delay = 0ms);
    /// Removes the screen.
    void refreshBooksGroup() { booksGroup.remove(); }
    /// Leaves for the main menu.
    void show_books_back_func();

    /// Draws a book's tile outside the screen, as if `parent` were a shelf and its origin the shelf's top
    /// left corner. `slot` is the place along the shelf, 1 for the first book.
    void drawLoneTile(const Group& parent, double slot, const CatalogueEntry& entry);

    /// Grants the daily bookmarks when they are due.
    void updateBookmarkTimer();

    /// The screen, while it exists.
    Group booksGroup;
    ListCommand lastAllBooksCommand = ListCommand::None;
    bool bestBooksVaultMode = false;
    /// The book to which the next screen goes back, in place of the main menu.
    std::optional<BookId> previosBookId;

private:
    enum class Entrance { Slide, AtOnce };

    /// What the screen on show was drawn from.
    struct Shown {
        TileMode mode = TileMode::Reader;
        bool cards = false;
        std::vector<Shelf> shelves;
        std::optional<BookId> backToBook;
    };

    void clearStage();
    void drawShelves(Entrance entrance);
    std::vector<Shelf> shelvesOf(const std::optional<CatalogueAnswer>& answer);
    void saveQuickBooksLater(const std::vector<Shelf>& shelves);

    void drawBars(const Group& column, bool cards);
    void flipHideBought();
    void returnToBook(BookId book);
    void slideAway(Milliseconds time);

    Main& m;
    Shown shown_;
    bool onShow_ = false;
};

}  // namespace moon
