#pragma once

#include <string>
#include <string_view>

#include "core/book_id.h"
#include "platform/clock.h"
#include "workbench/string_list.h"

namespace moon {
class Storage;
}

namespace moon::workbench {

/// Column codes.
struct Direction {
    std::string from = "ru";
    std::string to = "en";
};

enum class Merge { No, Yes };

/// The files on the way from a shipped book to its translation. An operation that answers false has
/// logged why and changed nothing.
class BookWorkbench {
public:
    BookWorkbench(Storage& storage, Lua& lua, const Clock& clock, BookId book)
        : storage_(storage), lua_(lua), clock_(clock), storyName_(storyNameOf(book)) {}

    /// Adds the book's fragments that its list lacks.
    [[nodiscard]] bool collectQuestStrings();
    [[nodiscard]] bool convertQuestStringsToCsv();
    [[nodiscard]] bool convertCsvToQuestStrings(Merge merge);
    /// Writes the book's language variant. A fragment without a translation is taken out of it.
    [[nodiscard]] bool burnQuestTranslation(const Direction& direction);

    [[nodiscard]] bool requireBook() const;
    /// From the documents directory, else from the vault, else empty.
    StringList loadList();
    [[nodiscard]] bool saveList(const StringList& list);

private:
    bool save(const std::string& key, const std::string& text);

    Storage& storage_;
    Lua& lua_;
    const Clock& clock_;
    std::string storyName_;
};

}  // namespace moon::workbench
