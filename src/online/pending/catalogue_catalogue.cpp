// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "online/catalogue/catalogue.h"

namespace moon {

// Keeps the reference to Main and does nothing else: each method returns at once, draws nothing
// and ignores its arguments, so calling them in any order changes no state.
Catalogue::Catalogue(Main& m) : m(m) {}
void Catalogue::showMyBooks() {}
void Catalogue::showAllBooks() {}
void Catalogue::showGenreBooks() {}
void Catalogue::getOutbooksGroup(Milliseconds delay) {}
void Catalogue::refreshBooksGroup() {}
void Catalogue::show_books_back_func() {}
void Catalogue::drawLoneTile(const Group& parent, double slot, const CatalogueEntry& entry) {}
void Catalogue::hideMoneyBar() {}
void Catalogue::updateBookmarkTimer() {}

}  // namespace moon
