// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "online/catalogue/launcher.h"

namespace moon {

// Keeps the reference to Main; both load calls return at once and open no book.
Launcher::Launcher(Main& m) : m(m) {}
void Launcher::loadExactQuestWithoutInfo(BookId book) {}
void Launcher::loadOtherBooksFromAuthorOfThisOne(BookId book) {}

}  // namespace moon
