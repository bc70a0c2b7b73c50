/*
 * Converts an entry of a book's list between a map from column to text, a Lua table, and a line
 * with tabs between the columns. Lines follow the order of kColumns, and the header is an entry
 * whose texts are the column names. Columns outside kColumns pass between tables and entries but
 * are not written to a line.
 */
#include "workbench/string_list.h"

#include <algorithm>

#include "script/lua.h"

namespace moon::workbench {
namespace {

/// A tab or a line break would cut the file's columns or lines, so the file carries them, and the
/// backslash that marks them, as a backslash and a letter. Any other backslash is read as it stands,
/// so that a translator's stray one survives.
struct Escape {
    char raw;
    char letter;
};
constexpr Escape kEscapes[] = {{'\\', '\\'}, {'\t', 't'}, {'\n', 'n'}, {'\r', 'r'}};

void appendEscaped(std::string& line, std::string_view text) {
    for (const char character : text) {
        const auto* escape = std::ranges::find(kEscapes, character, &Escape::raw);
        if (escape == std::end(kEscapes)) {
            line.push_back(character);
        } else {
            line.push_back('\\');
            line.push_back(escape->letter);
        }
    }
}

// Pairs are read from left to right, so an escaped backslash followed by a t gives a backslash and
// a t, not a tab. A backslash at the very end has no letter after it and is kept.
std::string unescaped(std::string_view field) {
    std::string text;
    for (std::size_t at = 0; at < field.size(); ++at) {
        const auto* escape = std::end(kEscapes);
        if (field[at] == '\\' && at + 1 < field.size())
            escape = std::ranges::find(kEscapes, field[at + 1], &Escape::letter);
        if (escape == std::end(kEscapes)) {
            text.push_back(field[at]);
        } else {
            text.push_back(escape->raw);
            ++at;
        }
    }
    return text;
}

}  // namespace

BookString::BookString() {
    for (const std::string_view column : kColumns) set(column, "");
}

BookString BookString::fromRecord(const Table& record) {
    BookString entry;
    for (const auto& [column, text] : record.entries())
        entry.set(column.textForm(), text.toText().value_or(""));
    return entry;
}

Table BookString::toRecord(Lua& lua) const {
    const Table record = lua.newTable();
    for (const auto& [column, text] : texts_) record.set(column, text);
    return record;
}

// The line must come without its line break, which would otherwise end up in the last column read.
// Cutting comes before unescaping, so an escaped tab does not split a column.
BookString BookString::fromLine(std::string_view line) {
    BookString entry;
    for (const std::string_view column : kColumns) {
        const std::size_t end = column == kColumns.back() ? std::string_view::npos : line.find('\t');
        entry.set(column, unescaped(line.substr(0, end)));
        if (end == std::string_view::npos) break;
        line.remove_prefix(end + 1);
    }
    return entry;
}

std::string BookString::toLine() const {
    std::string line;
    for (const std::string_view column : kColumns) {
        appendEscaped(line, (*this)[column]);
        line.push_back('\t');
    }
    // The tab after the last column becomes the line break, so 14 columns give 13 tabs.
    line.back() = '\n';
    return line;
}

std::string BookString::headerLine() {
    BookString header;
    for (const std::string_view column : kColumns) header.set(column, column);
    return header.toLine();
}

// The view points into this entry, so use it before that column is set again.
std::string_view BookString::operator[](std::string_view column) const {
    const auto found = texts_.find(column);
    return found == texts_.end() ? std::string_view() : found->second;
}

std::map<std::string, std::size_t, std::less<>> indexByRussian(const StringList& list) {
    std::map<std::string, std::size_t, std::less<>> index;
    for (std::size_t position = 0; position < list.size(); ++position) {
        // A later duplicate overwrites: the same text at positions 0 and 3 is indexed as 3.
        index[std::string(list[position]["ru"])] = position;
    }
    return index;
}

}  // namespace moon::workbench
