#pragma once

#include "core/book_id.h"

namespace moon {

struct Main;

/// Opens a book from the catalogue or by its number.
class Launcher {
public:
    explicit Launcher(Main& m);

    void loadExactQuestWithoutInfo(BookId book);
    void loadOtherBooksFromAuthorOfThisOne(BookId book);

private:
    Main& m;
};

}  // namespace moon
