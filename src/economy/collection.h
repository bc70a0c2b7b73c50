#pragma once

#include "core/book_id.h"

namespace moon {

struct Main;

/// The reader's collection of books and the daily reward.
class Collection {
public:
    explicit Collection(Main& m);

    bool checkBuy(BookId book) const;
    void buyBookForFree();
    void deleteBookFromCollection(BookId book);
    void isDailyRewardNow();

private:
    Main& m;
};

}  // namespace moon
