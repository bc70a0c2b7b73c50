#pragma once

#include <optional>
#include <set>

#include "core/book_id.h"
#include "script/value.h"

namespace moon {

class Lua;
class Storage;

/// The shipped list of the best books, read once. An unreadable list counts as an empty one.
class BestList {
public:
    BestList(const Storage& storage, Lua& lua);

    /// Shelf name → list of catalogue entries.
    const Table& shelves() const { return shelves_; }

    bool isBookFromBest(std::optional<BookId> book) const { return book && bestListTable_.contains(*book); }

private:
    Table shelves_;
    std::set<BookId> bestListTable_;
};

}  // namespace moon
