#include "core/stored_keys.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>

#include "core/book_keys.h"
#include "script/tables.h"
#include "script/text.h"

namespace moon {
namespace {

using Shape = KeyRule::Shape;
using namespace key_rule;

struct Entry {
    std::string_view key;
    KeyRule rule;
};

/// Below it no text can be read on any screen; the largest size of the menu on the largest screens
/// stays below the top.
constexpr double kSmallestFontSize = 6;
constexpr double kLargestFontSize = 200;

using Names = KeyRule::Names;
using Entries = KeyRule::Entries;

constexpr Entry kGlobalKeys[] = {
    {"profile", shaped(Shape::Profile)},
    {"hiddenBooks", record(Names::BookIds)},
    {"boughtBooks", record(Names::BookIds)},
    {"paidedBooks", record(Names::BookIds)},
    {"coopHistory", shaped(Shape::List)},
    {"firstPagesToView", record(Names::BookIds, Entries::Tables)},
    {"language_v3_data", shaped(Shape::Table)},
    // Empty once the reader has logged out.
    {"email", anyText},
    {"username", anyText},
    {"lastMyBooksAnswer", text},
    {"best.json", text},
    // Empty while no book is open.
    {book_key::last::storyName, anyText},
    {book_key::last::canEdit, text},
    {book_key::last::bookIsFromVault, wholeNumber(0, 1)},
    {book_key::last::lastLaunch, wholeNumber(0, 1)},
    {book_key::last::RFLC, wholeNumber(0, 1)},
    {"showSpoilerDialog", wholeNumber(0, 1)},
    {"fontSize", number(kSmallestFontSize, kLargestFontSize)},
    {"launchNum", wholeNumber(1)},
    {"onceFixedRandomSeed", wholeNumber(1)},
    {"firstLaunch", wholeNumber(0)},
    {"totalTimeInApp", wholeNumber(0)},
    {"sv_version", wholeNumber(0)},
    // The reader's marks and comments that wait for the server.
    {"waitingRequests", shaped(Shape::List)},
};

constexpr double kNoLimit = std::numeric_limits<double>::infinity();

/// A book's keys: its story name followed by one of these.
constexpr Entry kBookKeys[] = {
    {"", shaped(Shape::Pages)},
    {book_key::name.text, text},
    {book_key::state.text, wholeNumber(0, 2)},
    {book_key::bookId.text, wholeNumber(-kNoLimit)},
    {book_key::len.text, wholeNumber(0)},
    // Empty for a book without a cover.
    {book_key::cover.text, anyText},
    {book_key::coverToUpload.text, anyText},
    {book_key::genre.text, text},
    {book_key::stateToUpload.text, wholeNumber(0, 2)},
    {book_key::genreToUpload.text, text},
    // The server's figures, shown as they come.
    {book_key::likes.text, text},
    {book_key::dislikes.text, text},
    {book_key::storyViews.text, text},
    {book_key::like.text, wholeNumber(-1, 1)},
    {book_key::superLike.text, wholeNumber(-1, 1)},
    {book_key::currentPage.text, wholeNumber(1)},
    {book_key::tab.text, wholeNumber(0)},
    {book_key::lastCalcSaved.text, wholeNumber(0, 1)},
    {book_key::pagesStack.text, shaped(Shape::List)},
    {book_key::assocPagesStack.text, visits},
    {book_key::totalPagesStack.text, visits},
    // What the book's scripts keep, under positions as well as names.
    {book_key::vars.text, shaped(Shape::Table)},
    {book_key::globalVars.text, shaped(Shape::Table)},
    // Sounds by name, each with its link.
    {book_key::soundsData.text, record(Entries::Texts)},
    {book_key::timers.text, record(Entries::Tables)},
    // Under the titles of answers, which a book may give as numbers.
    {book_key::paidAnswers.text, shaped(Shape::Table)},
    // Miss counts under the links of pictures and sounds.
    {book_key::missingContent.text, record(Names::Any)},
    {book_key::search_backup.text, shaped(Shape::Pages)},
    {book_key::strings.text, shaped(Shape::Table)},
    {book_key::csv.text, text},
    {"freeviews", text},
    // The single save of older versions, which the save slots take in.
    {"savedStack", shaped(Shape::List)},
    {"savedAssocStack", visits},
    {"savedVars", shaped(Shape::Table)},
    {"savedGlobalVars", shaped(Shape::Table)},
};

/// A book's numbered keys: its story name, one of these, a number and, for a save slot, "_" and a name.
constexpr Entry kNumberedBookKeys[] = {
    {"_part", shaped(Shape::List)},
    {"pagesStack_part", shaped(Shape::List)},
    {"_save", record(Names::Any)},
};
constexpr std::string_view kStoryMark = "story";
constexpr std::string_view kCommentsMark = "comments";

std::optional<KeyRule> ruleIn(std::span<const Entry> entries, std::string_view key) {
    const auto entry = std::ranges::find(entries, key, &Entry::key);
    return entry == entries.end() ? std::nullopt : std::optional(entry->rule);
}

/// The count of digits at the start of the text.
std::size_t digitsAt(std::string_view text) {
    return static_cast<std::size_t>(
        std::ranges::find_if_not(text, [](char c) { return c >= '0' && c <= '9'; }) - text.begin());
}

/// What follows "story" and the book id; nothing when the key is no book's.
std::optional<std::string_view> bookSuffix(std::string_view key) {
    if (key.starts_with(kCommentsMark)) key.remove_prefix(kCommentsMark.size());
    if (!key.starts_with(kStoryMark)) return std::nullopt;
    key.remove_prefix(kStoryMark.size());
    if (key.starts_with('-')) key.remove_prefix(1);
    const std::size_t digits = digitsAt(key);
    if (digits == 0) return std::nullopt;
    return key.substr(digits);
}

std::optional<KeyRule> numberedRule(std::string_view suffix) {
    for (const auto& [mark, rule] : kNumberedBookKeys) {
        if (!suffix.starts_with(mark)) continue;
        const std::string_view rest = suffix.substr(mark.size());
        const std::size_t digits = digitsAt(rest);
        const bool slot = mark == "_save";
        if (digits > 0 && (slot ? rest.substr(digits).starts_with('_') : digits == rest.size())) return rule;
    }
    return std::nullopt;
}

/// A translation of a book: "_" and a language code of two letters.
bool isTranslation(std::string_view suffix) {
    return suffix.size() == 3 && suffix.front() == '_' &&
           std::ranges::all_of(suffix.substr(1), [](char c) { return c >= 'a' && c <= 'z'; });
}

std::optional<KeyRule> bookRule(std::string_view key) {
    const auto suffix = bookSuffix(key);
    if (!suffix) return std::nullopt;
    if (key.starts_with(kCommentsMark))
        return suffix->empty() ? std::optional(shaped(Shape::Table)) : std::nullopt;
    if (const auto rule = ruleIn(kBookKeys, *suffix)) return rule;
    if (const auto rule = numberedRule(*suffix)) return rule;
    if (isTranslation(*suffix)) return shaped(Shape::Table);
    return std::nullopt;
}

/// Global keys named by their start.
std::optional<KeyRule> familyRule(std::string_view key) {
    // The catalogue's cached answers, by genre, each with the second when it came. A cleared answer
    // is empty.
    if (key.starts_with("lastAllBoksAnswer")) return key.ends_with("Time") ? number(0, kNoLimit) : anyText;
    if (key.starts_with("lastViewSundaySpoiler_")) return text;
    return std::nullopt;
}

std::optional<KeyRule> knownRule(std::string_view key) {
    if (const auto rule = ruleIn(kGlobalKeys, key)) return rule;
    if (const auto rule = bookRule(key)) return rule;
    return familyRule(key);
}

bool keeps(const KeyRule& rule, double number) {
    const bool whole = !rule.whole || std::trunc(number) == number;
    return std::isfinite(number) && whole && number >= rule.least && number <= rule.most;
}

/// The profile's fields read numbers and texts alike, and the server's copy may carry either.
std::optional<double> numberIn(const Value& value) {
    if (const auto text = value.asText()) return storedNumber(KeyRule{}, *text);
    return value.asNumber();
}

bool holdsProfile(const Table& record) {
    const Value userId = record["userIdGen3"];
    const auto bookmarks = numberIn(record["savesCount"]);
    return (userId.isNumber() || (userId.isText() && !userId.view().empty())) && bookmarks &&
           keeps(wholeNumber(0), *bookmarks);
}

/// A whole number in decimals, as a book id or a page number is written.
bool isWholeNumber(std::string_view text) {
    if (text.starts_with('-')) text.remove_prefix(1);
    return !text.empty() && digitsAt(text) == text.size();
}

bool isVisit(std::string_view name) {
    const std::size_t separator = name.find('_');
    return isWholeNumber(name.substr(0, separator)) &&
           (separator == std::string_view::npos || isWholeNumber(name.substr(separator + 1)));
}

/// A page's place in a book, as an object of pages with wide gaps names it.
bool isPosition(std::string_view name) {
    return !name.empty() && name.front() != '0' && digitsAt(name) == name.size();
}

bool hasName(KeyRule::Names names, std::string_view name) {
    switch (names) {
        case Names::Any: return true;
        case Names::BookIds: return isWholeNumber(name);
        case Names::Visits: return isVisit(name);
    }
    return false;
}

bool isEntry(KeyRule::Entries entries, table::EntryKind entry) {
    switch (entries) {
        case Entries::Any: return true;
        case Entries::Tables: return entry.type == ValueType::Table;
        case Entries::Texts: return entry.type == ValueType::Text;
        case Entries::Marks: return entry.type == ValueType::Boolean && entry.truthy;
    }
    return false;
}

/// A record comes from a JSON object, so its names are texts.
bool holdsEntries(const KeyRule& rule, const Table& record) {
    if (rule.names == Names::Any && rule.entries == Entries::Any) return true;
    return table::allNamed(record, [&rule](std::string_view name, table::EntryKind entry) {
        return hasName(rule.names, name) && isEntry(rule.entries, entry);
    });
}

/// The brackets around a JSON text, which are all that tells `{}` from `[]`.
enum class Brackets { List, Object, None };

Brackets bracketsOf(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return Brackets::None;
    if (text[first] == '[') return Brackets::List;
    return text[first] == '{' ? Brackets::Object : Brackets::None;
}

/// Whether the table has the form that the app writes under a key of the shape.
bool hasForm(Shape shape, Brackets brackets, const Table& table) {
    const bool list = brackets == Brackets::List;
    switch (shape) {
        case Shape::Table: return true;
        case Shape::List: return list;
        case Shape::Pages: return list || !table.empty();
        case Shape::Record: return list ? table.empty() : !table.empty();
        // An object without the reader's fields is flawed, and still the reader's.
        case Shape::Profile: return !list || table.empty();
    }
    return false;
}

/// Whether a table of the right form holds what the app writes under a key of the rule.
bool holdsContent(const KeyRule& rule, Brackets brackets, const Table& table) {
    switch (rule.shape) {
        case Shape::Table:
        case Shape::List: return true;
        case Shape::Pages:
            return brackets == Brackets::List ||
                   table::allNamed(table,
                                   [](std::string_view name, table::EntryKind) { return isPosition(name); });
        case Shape::Record: return holdsEntries(rule, table);
        case Shape::Profile: return holdsProfile(table);
    }
    return false;
}

}  // namespace

KeyRule ruleOf(std::string_view key) {
    return knownRule(key).value_or(text);
}

bool isKnownKey(std::string_view key) {
    return knownRule(key).has_value();
}

bool holdsText(const KeyRule& rule, std::string_view text) {
    if (rule.kind == KeyRule::Kind::Number) return storedNumber(rule, text).has_value();
    return !rule.restorable || !isBlank(text);
}

std::optional<double> storedNumber(const KeyRule& rule, std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    const bool ruled = rule.kind == KeyRule::Kind::Number;
    return keeps(ruled ? rule : number(-kNoLimit, kNoLimit), value) ? std::optional(value) : std::nullopt;
}

Holding holdingOf(const KeyRule& rule, std::string_view text, const Value& value) {
    if (rule.kind != KeyRule::Kind::Json) return Holding::Whole;
    const Table table = value.asTable();
    const Brackets brackets = bracketsOf(text);
    if (!table || !hasForm(rule.shape, brackets, table)) return Holding::Useless;
    return holdsContent(rule, brackets, table) ? Holding::Whole : Holding::Flawed;
}

}  // namespace moon
