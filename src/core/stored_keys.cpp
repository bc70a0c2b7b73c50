#include "core/stored_keys.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>

#include "core/book_keys.h"
#include "script/tables.h"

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

constexpr Entry kGlobalKeys[] = {
    {"profile", shaped(Shape::Profile)},
    {"hiddenBooks", shaped(Shape::Record)},
    {"boughtBooks", shaped(Shape::Record)},
    {"paidedBooks", shaped(Shape::Record)},
    {"coopHistory", shaped(Shape::Table)},
    {"firstPagesToView", shaped(Shape::Table)},
    {"language_v3_data", shaped(Shape::Table)},
    {"email", text},
    {"username", text},
    {"lastMyBooksAnswer", text},
    {"best.json", text},
    {book_key::last::storyName, text},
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
    {"", shaped(Shape::Table)},
    {book_key::name.text, text},
    {book_key::state.text, wholeNumber(0, 2)},
    {book_key::bookId.text, wholeNumber(-kNoLimit)},
    {book_key::len.text, wholeNumber(0)},
    {book_key::cover.text, text},
    {book_key::coverToUpload.text, text},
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
    {book_key::assocPagesStack.text, shaped(Shape::Record)},
    {book_key::totalPagesStack.text, shaped(Shape::Record)},
    {book_key::vars.text, shaped(Shape::Record)},
    {book_key::globalVars.text, shaped(Shape::Record)},
    {book_key::soundsData.text, shaped(Shape::Record)},
    {book_key::timers.text, shaped(Shape::Record)},
    {book_key::paidAnswers.text, shaped(Shape::Record)},
    {book_key::missingContent.text, shaped(Shape::Record)},
    {book_key::search_backup.text, shaped(Shape::Table)},
    {book_key::strings.text, shaped(Shape::Table)},
    {book_key::csv.text, text},
    {"freeviews", text},
    // The single save of older versions, which the save slots take in.
    {"savedStack", shaped(Shape::List)},
    {"savedAssocStack", shaped(Shape::Record)},
    {"savedVars", shaped(Shape::Record)},
    {"savedGlobalVars", shaped(Shape::Record)},
};

/// A book's numbered keys: its story name, one of these, a number and, for a save slot, "_" and a name.
constexpr Entry kNumberedBookKeys[] = {
    {"_part", shaped(Shape::List)},
    {"pagesStack_part", shaped(Shape::List)},
    {"_save", shaped(Shape::Record)},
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
    // The catalogue's cached answers, by genre, each with the second when it came.
    if (key.starts_with("lastAllBoksAnswer")) return key.ends_with("Time") ? number(0, kNoLimit) : text;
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

}  // namespace

KeyRule ruleOf(std::string_view key) {
    return knownRule(key).value_or(text);
}

bool isKnownKey(std::string_view key) {
    return knownRule(key).has_value();
}

bool holdsText(const KeyRule& rule, std::string_view text) {
    if (rule.kind == KeyRule::Kind::Number) return storedNumber(rule, text).has_value();
    return !text.empty();
}

std::optional<double> storedNumber(const KeyRule& rule, std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    const bool ruled = rule.kind == KeyRule::Kind::Number;
    return keeps(ruled ? rule : number(-kNoLimit, kNoLimit), value) ? std::optional(value) : std::nullopt;
}

bool holdsValue(const KeyRule& rule, const Value& value) {
    if (rule.kind != KeyRule::Kind::Json) return true;
    const Table table = value.asTable();
    if (!table) return false;
    switch (rule.shape) {
        case Shape::Table: return true;
        case Shape::List: return table::isList(table);
        case Shape::Record: return table.empty() || !table::isList(table);
        case Shape::Profile: return !table::isList(table) && holdsProfile(table);
    }
    return false;
}

}  // namespace moon
