#pragma once

#include <optional>

#include "core/book_id.h"
#include "engine/page.h"

namespace moon {

class PartedList;
struct Core;

/// The pages of any book, as the device and the shipped vault hold them.
class BookFiles {
public:
    explicit BookFiles(Core& core) : core_(core) {}

    /// The author's own text: from the part files, else the plain file. False when there is none,
    /// and when one of its parts cannot be read.
    Pages readStored(BookId book) const;
    /// The translation into the interface language, for reading only. False in Russian, for a book
    /// in parts, and when the device holds none.
    Pages readTranslation(BookId book) const;
    /// In the interface language, else in English, else in Russian. False when there is none.
    Pages readShipped(BookId book) const;

    /// Whether the device holds the book's pages, whole, in parts or translated, readable or not.
    /// Nothing is read.
    bool isStored(BookId book) const;
    /// Whether the vault holds the book's pages.
    bool isShipped(BookId book) const;
    /// Whether the book is stored in part files.
    bool isComplexQuest(BookId book) const;
    /// Whether the device holds more of the book than an empty first page, readable or not.
    bool hasContent(BookId book) const;

    /// In characters of the page list as one JSON array, as the server counts; nothing without a file.
    std::optional<int> storedLength(BookId book) const;

private:
    friend class Stories;
    PartedList listOf(BookId book) const;

    Core& core_;
};

}  // namespace moon
