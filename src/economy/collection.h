#pragma once

#include <optional>

#include "core/book_id.h"

namespace moon {

struct Main;

/// The reader's collection of books, and the count of days on which they came back. The profile
/// itself keeps the hidden and the sealed books.
class Collection {
public:
    explicit Collection(Main& m) : m(m) {}

    /// Whether the book, by default the open one, is in the collection. In the single-book edition
    /// every book is; so is an open book that is in progress or being edited.
    bool checkBuy(std::optional<BookId> book = {}) const;
    /// Adds the open book.
    void buyBookForFree();
    void deleteBookFromCollection(BookId book);

    /// Records views bought for a book, here and on the server.
    void add_views(BookId book, int count);

    /// Counts today's visit, and rewards the first one of each day but the very first. Saves nothing.
    void isDailyRewardNow();

private:
    void GiveDailyReward();

    Main& m;
};

}  // namespace moon
