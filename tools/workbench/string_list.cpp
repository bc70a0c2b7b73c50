#include "workbench/string_list.h"

#include "script/lua.h"

namespace moon::workbench {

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

BookString BookString::fromLine(std::string_view line) {
    BookString entry;
    for (const std::string_view column : kColumns) {
        const std::size_t end = column == kColumns.back() ? std::string_view::npos : line.find('\t');
        entry.set(column, line.substr(0, end));
        if (end == std::string_view::npos) break;
        line.remove_prefix(end + 1);
    }
    return entry;
}

std::optional<std::string> BookString::toLine() const {
    std::string line;
    for (const std::string_view column : kColumns) {
        const std::string_view text = (*this)[column];
        if (text.find_first_of("\t\n") != std::string_view::npos) return std::nullopt;
        line.append(text).push_back('\t');
    }
    line.back() = '\n';
    return line;
}

std::string BookString::headerLine() {
    BookString header;
    for (const std::string_view column : kColumns) header.set(column, column);
    return header.toLine().value();
}

std::string_view BookString::operator[](std::string_view column) const {
    const auto found = texts_.find(column);
    return found == texts_.end() ? std::string_view() : found->second;
}

std::map<std::string, std::size_t, std::less<>> indexByRussian(const StringList& list) {
    std::map<std::string, std::size_t, std::less<>> index;
    for (std::size_t position = 0; position < list.size(); ++position) {
        index[std::string(list[position]["ru"])] = position;
    }
    return index;
}

}  // namespace moon::workbench
