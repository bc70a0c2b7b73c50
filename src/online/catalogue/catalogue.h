#pragma once

#include <optional>

#include "core/book_id.h"
#include "platform/clock.h"
#include "platform/scene/group.h"

namespace moon {

struct CatalogueEntry;
struct Main;

/// The list of books that was asked for last.
enum class ListCommand { None, BestOnly, OnlineOnly, MyBooks };

/// The screen with the shelves of books.
class Catalogue {
public:
    explicit Catalogue(Main& m);

    // These ask the server client for a list and show the answer with `showBooks`.
    void showMyBooks();
    /// The list that `lastAllBooksCommand` names.
    void showAllBooks();
    /// The list of the profile's `currentGenre`.
    void showGenreBooks();

    /// Releases the busy lock and fades the screen out. The screen stays, under the book.
    void getOutbooksGroup(Milliseconds delay = 0ms);
    /// Removes the screen.
    void refreshBooksGroup();
    void show_books_back_func();

    /// Draws a book's tile outside the screen, as if `parent` were a shelf and its origin the shelf's top
    /// left corner. `slot` is the place along the shelf, 1 for the first book.
    void drawLoneTile(const Group& parent, double slot, const CatalogueEntry& entry);

    void hideMoneyBar();
    /// Grants the daily bookmark when it is due.
    void updateBookmarkTimer();

    /// The screen, while it exists.
    Group booksGroup;
    ListCommand lastAllBooksCommand = ListCommand::None;
    bool bestBooksVaultMode = false;
    /// The book to which the list of an author's other books goes back.
    std::optional<BookId> previosBookId;

private:
    Main& m;
};

}  // namespace moon
