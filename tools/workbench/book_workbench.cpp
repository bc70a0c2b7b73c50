/*
 * Carries a book's Russian fragments through translation: collected from the book into a JSON
 * list, exported to CSV, read back, and put into the book's text. The steps share no state in
 * memory beyond the book's name; each loads what it needs from storage and saves its result there.
 * The list is the link between them, so changes made in the CSV reach the book only after the
 * import.
 */
#include "workbench/book_workbench.h"

#include <algorithm>

#include "core/book_keys.h"
#include "core/storage.h"
#include "platform/log.h"
#include "script/json.h"
#include "script/lua.h"
#include "script/text.h"
#include "script/utf8.h"
#include "workbench/fragments.h"
#include "workbench/progress.h"

namespace moon::workbench {
namespace {

// Gives false so that a caller can log and leave in one return statement.
bool refuse(const std::string& reason) {
    log_message(reason);
    return false;
}

/// The text as it stands between the quotes of a book file.
std::string storedForm(std::string_view text) {
    // The book is edited as raw JSON, so both the text sought and its replacement need JSON
    // escapes. A translation with the word "no" in quotes goes in as \"no\"; the outer quotes that
    // encode adds are cut off.
    const std::string quoted = json::encode(text);
    return quoted.substr(1, quoted.size() - 2);
}

/// Takes the first line off the text, and gives it without its line feed.
std::string_view takeLine(std::string_view& text) {
    const std::string_view line = text.substr(0, text.find('\n'));
    // The last line may lack a line feed. For "cd" at the end, size + 1 is 3 but only 2 characters
    // are left, and remove_prefix must not go past them.
    text.remove_prefix(std::min(line.size() + 1, text.size()));
    return line;
}

}  // namespace

bool BookWorkbench::collectQuestStrings() {
    if (!requireBook()) return false;
    const Table pages = storage_.loadJsonFromVault(storyName_).asTable();
    if (!pages) return refuse(storyName_ + " does not decode");

    StringList list = loadList();
    // Maps a Russian text to its place in the list. It has to grow along with the list, or a
    // fragment that occurs twice in the book would be added twice.
    auto index = indexByRussian(list);
    int met = 0;
    int translated = 0;
    Progress progress(clock_, "collect", pages.size());
    for (const Value& page : pages) {
        for (const std::string& fragment : fragmentsOfPage(page)) {
            // list.size() is the place that a new entry is about to get. For a known fragment
            // try_emplace changes nothing, so the entry and its translation stay.
            const auto [place, isNew] = index.try_emplace(fragment, list.size());
            if (isNew) list.emplace_back().set("ru", fragment);
            ++met;
            // Repeats count here, so the percentage is weighted by use: a translated fragment met
            // three times and an untranslated one met once give 75%.
            if (!list[place->second]["en"].empty()) ++translated;
        }
        progress.advance();
    }
    // The max avoids a division by zero for a book without fragments, which reports 0%.
    log_message(std::to_string(met) + " fragments, " + std::to_string(translated * 100 / std::max(met, 1)) +
                "% translated");
    return saveList(list);
}

bool BookWorkbench::convertQuestStringsToCsv() {
    const StringList list = loadList();
    // The header is written even for an empty list, since the import drops the first line unread.
    std::string text = BookString::headerLine();
    Progress progress(clock_, "export", list.size());
    for (const BookString& entry : list) {
        text += entry.toLine();
        progress.advance();
    }
    return save(storyName_ + book_key::csv, text);
}

bool BookWorkbench::convertCsvToQuestStrings(Merge merge) {
    const auto text = storage_.loadData(storyName_ + book_key::csv);
    if (!text) return refuse("there is no " + (storyName_ + book_key::csv));

    // With Merge::Yes the rows are added behind the entries already in the list; otherwise they
    // replace the list.
    StringList list = merge == Merge::Yes ? loadList() : StringList();
    // A view into *text, which therefore has to stay alive and unchanged during the loop.
    std::string_view rest = *text;
    takeLine(rest);
    Progress progress(clock_, "import", rest.size());
    while (!rest.empty()) {
        const std::string_view line = takeLine(rest);
        // A spreadsheet may have saved the file with both line-end characters.
        list.push_back(BookString::fromLine(line.substr(0, line.size() - (line.ends_with('\r') ? 1 : 0))));
        // The line feed is counted too, so the amounts add up to the size measured after the
        // header was taken off.
        progress.advance(line.size() + 1);
    }
    return saveList(list);
}

bool BookWorkbench::burnQuestTranslation(const Direction& direction) {
    if (!requireBook()) return false;
    std::string book = storage_.loadDataFromVault(storyName_).value_or("");

    // A sentence must be replaced before the words in it.
    StringList list = loadList();
    // Longest first: if "Да" were replaced before "Да, капитан", the longer text would no longer
    // be found. Entries of equal length keep their order in the list.
    std::ranges::stable_sort(list, std::greater(),
                             [&](const BookString& entry) { return utf8::length(entry[direction.from]); });
    Progress progress(clock_, "burn", list.size());
    for (const BookString& entry : list) {
        book = krumoReplace(book, storedForm(entry[direction.from]), storedForm(entry[direction.to])).text;
        progress.advance();
    }
    // Replacing in raw text can damage the JSON around it, so the result must decode before
    // anything is saved.
    if (!json::decode(lua_, book).isTable()) return refuse("the translated book does not decode");
    return save(book_key::translation(storyName_, direction.to), book);
}

bool BookWorkbench::requireBook() const {
    return storage_.doesFileExist("vault/" + storyName_, Directory::Bundle) ||
           refuse("the vault has no " + storyName_);
}

StringList BookWorkbench::loadList() {
    const std::string key = storyName_ + book_key::strings;
    Table records = storage_.loadJson(key).asTable();
    // The vault's list is the starting point until a list has been saved; from then on the saved
    // one hides it.
    if (!records) records = storage_.loadJsonFromVault(key).asTable();
    StringList list;
    for (const Value& record : records) list.push_back(BookString::fromRecord(record.asTable()));
    return list;
}

// Builds the records as Lua tables because the JSON encoder takes those. The saved list replaces
// the former one as a whole.
bool BookWorkbench::saveList(const StringList& list) {
    const Table records = lua_.newTable();
    for (const BookString& entry : list) records.append(entry.toRecord(lua_));
    return save(storyName_ + book_key::strings, json::encode2(records, json::Layout::Indented));
}

bool BookWorkbench::save(const std::string& key, const std::string& text) {
    if (!storage_.saveData(key, text)) return false;
    log_message(key + " saved!");
    return true;
}

}  // namespace moon::workbench
