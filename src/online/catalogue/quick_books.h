#pragma once

#include "script/value.h"

namespace moon {

struct CatalogueEntry;
struct Main;

/// The books that the reader has passed on a shelf, to be tried one after another without going back.
class QuickBooks {
public:
    explicit QuickBooks(Main& m);

    /// Takes the book in, unless it is there already, has been viewed or is sealed. Not in author mode.
    void offer(const CatalogueEntry& entry);
    void save();

    /// Also counts books that have been viewed since they were taken in.
    int howManyQuickBooks() const;

    /// Opens the next book that is still unseen. When there is none, the page on show comes back.
    void selectNextQuickBook();

private:
    Main& m;
    /// Book id as text → its catalogue record.
    Table firstPagesToView_;
};

}  // namespace moon
