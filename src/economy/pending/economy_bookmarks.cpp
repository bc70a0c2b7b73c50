// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "economy/bookmarks.h"

namespace moon {

// Takes a purchase request and returns without calling either callback, so neither payment nor
// refusal is reported.
Bookmarks::Bookmarks(Main& m) : m(m) {}
void Bookmarks::buySomethingForBookmarks(std::string title, double price, Callback onPaid,
                                         Callback onRefused) {}

}  // namespace moon
