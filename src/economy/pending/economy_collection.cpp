// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "economy/collection.h"

namespace moon {

// Answers that a book is not bought, and leaves buying, deleting and the daily reward without
// effect.
Collection::Collection(Main& m) : m(m) {}
bool Collection::checkBuy(BookId book) const {
    return false;
}
void Collection::buyBookForFree() {}
void Collection::deleteBookFromCollection(BookId book) {}
void Collection::isDailyRewardNow() {}

}  // namespace moon
