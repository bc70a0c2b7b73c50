/*
 * Opens the fuzzed text as a single book, as a reader or as an author, and lets the remaining
 * choices drive the app.
 */
#include "fuzz/targets/targets.h"
#include "fuzz/targets/visitor.h"

namespace moon::test {

void fuzzBook(std::string_view input) {
    enum Mode { SingleBook, Reader, Author, ModeCount };

    const auto [choices, book] = splitFirstLine(input);
    Visitor visitor(choices);
    // "a" gives 0, a single book, and "d" wraps round to it.
    const std::size_t mode = visitor.choose(ModeCount);

    FuzzedApp app(mode == SingleBook ? singleBook(book) : library());
    if (mode == Reader) app.openAsReader(book);
    if (mode == Author) app.openAsAuthor(book);
    visitor.visit(app);
}

}  // namespace moon::test
