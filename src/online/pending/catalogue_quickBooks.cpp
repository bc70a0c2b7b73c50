// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "online/catalogue/quick_books.h"

namespace moon {

// Stands for an empty queue: the count is zero and selecting the next book does nothing.
QuickBooks::QuickBooks(Main& m) : m(m) {}
int QuickBooks::howManyQuickBooks() const {
    return 0;
}
void QuickBooks::selectNextQuickBook() {}

}  // namespace moon
