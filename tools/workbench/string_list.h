#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "script/value.h"

namespace moon {
class Lua;
}

namespace moon::workbench {

/// "test" takes a translation back into Russian, and "comment" a note for the translator.
inline constexpr std::array<std::string_view, 14> kColumns{"ru", "en", "de", "fr", "es", "it",   "ko",
                                                           "pt", "zh", "ja", "tr", "hi", "test", "comment"};

/// One fragment of a book and its translations, by column.
class BookString {
public:
    /// Every column is there, and empty.
    BookString();

    static BookString fromRecord(const Table& record);
    Table toRecord(Lua& lua) const;

    /// The columns that a short line lacks stay empty; the last column runs to the end of the line.
    static BookString fromLine(std::string_view line);
    /// One line whatever the texts hold: their tabs, line breaks and backslashes are escaped.
    std::string toLine() const;
    static std::string headerLine();

    /// Empty for a column that is missing.
    std::string_view operator[](std::string_view column) const;
    void set(std::string_view column, std::string_view text) { texts_[std::string(column)] = text; }

private:
    std::map<std::string, std::string, std::less<>> texts_;
};

using StringList = std::vector<BookString>;

/// Each Russian text with the position of the last entry that has it.
std::map<std::string, std::size_t, std::less<>> indexByRussian(const StringList& list);

}  // namespace moon::workbench
