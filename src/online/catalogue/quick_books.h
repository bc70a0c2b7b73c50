#pragma once

namespace moon {

struct Main;

/// The first pages that a reader can leaf through without returning to the shelves.
class QuickBooks {
public:
    explicit QuickBooks(Main& m);

    int howManyQuickBooks() const;
    void selectNextQuickBook();

private:
    Main& m;
};

}  // namespace moon
