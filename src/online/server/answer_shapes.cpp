#include "online/server/answer_shapes.h"

#include <algorithm>

namespace moon {
namespace {

using json::Member;
using json::Shape;
using Kind = AnswerRule::Kind;
using enum json::Kinds;

constexpr Shape kRecord{.kinds = kObject};
constexpr Shape kRecordList{.kinds = kList, .entries = &kRecord};
constexpr Shape kTable{.kinds = kObject | kList};

/// Numbers may come as texts.
constexpr Shape wholeNumber(double least, double most = std::numeric_limits<double>::infinity()) {
    return {.kinds = kNumber | kText, .whole = true, .least = least, .most = most, .numberAsText = true};
}

/// Books as lists carry them. An entry of no use is left out when the list is read, as the server may
/// send a number as a text or leave a field out.
constexpr Shape kEntryList{.kinds = kList};
/// Shelf key → the books on it. A list without a single shelf is no list.
constexpr Shape kShelves{.kinds = kObject, .nonEmpty = true, .entries = &kEntryList};

constexpr Member kMyBooksMembers[] = {{"books", &kRecordList, true}, {"comments", &kRecordList}};
constexpr Shape kMyBooks{.kinds = kObject, .members = kMyBooksMembers};

/// A book's pages from page 1; a page that was never written may stand as null.
constexpr Shape kPageOrGap{.kinds = kObject | kNull};
constexpr Shape kPages{.kinds = kList, .nonEmpty = true, .first = &kRecord, .entries = &kPageOrGap};

constexpr Shape kBookId = wholeNumber(-std::numeric_limits<double>::infinity());
constexpr Shape kBookState = wholeNumber(0, 2);
constexpr Shape kLength = wholeNumber(0);
constexpr Shape kName{.kinds = kText | kNumber};
constexpr Shape kCover{.kinds = kText | kNull};
constexpr Shape kEscapedPages{.kinds = kText, .holds = &kPages};
constexpr Member kBookInfoMembers[] = {
    {"id", &kBookId, true}, {"name", &kName},   {"state", &kBookState},
    {"len", &kLength},      {"cover", &kCover}, {"json", &kEscapedPages, true},
};
constexpr Shape kBookInfo{.kinds = kObject, .members = kBookInfoMembers};

/// The reader's id, and what the reader owns: a login puts them in place of the device's.
constexpr Shape kUserId{.kinds = kText | kNumber, .filled = true};
constexpr Shape kBookmarks = wholeNumber(0);
constexpr Member kProfileMembers[] = {
    {"userIdGen3", &kUserId, true}, {"savesCount", &kBookmarks}, {"paidedBooks", &kTable},
    {"boughtBooks", &kTable},       {"sealedBooks", &kTable},    {"viewedBooks", &kTable},
    {"myBooks", &kTable},           {"cards", &kTable},          {"favorite_authors", &kTable},
};
constexpr Shape kProfile{.kinds = kObject, .members = kProfileMembers};

constexpr Shape kDefaultBook = wholeNumber(1);
/// Shown as it comes, so only as JSON writes a number.
constexpr Shape kCount{.kinds = kNumber, .whole = true, .least = 0};

constexpr std::string_view kNo[] = {"no"};
constexpr std::string_view kOk[] = {"ok"};
constexpr std::string_view kOkOrNo[] = {"ok", "no"};
constexpr std::string_view kYesOrNo[] = {"yes", "no"};
constexpr std::string_view kRestoreWords[] = {"yes", "no send", "no"};

constexpr AnswerRule kIgnored{};
constexpr AnswerRule kAnyText{.kind = Kind::Text};

constexpr AnswerRule escaped(const Shape* shape, std::span<const std::string_view> words = {}) {
    return {.kind = Kind::Json, .words = words, .shape = shape};
}

constexpr AnswerRule oneOf(std::span<const std::string_view> words) {
    return {.kind = Kind::Words, .words = words};
}

struct Operation {
    std::string_view path;
    AnswerRule rule;
};

constexpr Operation kOperations[] = {
    {"get_all_books_with_waitingForModeration", escaped(&kShelves)},
    {"get_best_books_json", escaped(&kShelves)},
    {"get_my_books_new", escaped(&kMyBooks, kNo)},
    {"get_authors_books", escaped(&kEntryList)},
    {"try_load_book", {.kind = Kind::Json, .shape = &kPages, .mayBeEmpty = true}},
    {"try_load_book_and_info",
     {.kind = Kind::Json, .words = kNo, .shape = &kBookInfo, .form = json::Form::Plain}},
    {"get_len", kIgnored},
    {"try_update_book_v3", oneOf(kOk)},
    {"try_copy_book", kAnyText},
    {"try_drop_book", kAnyText},
    {"try_create_book", kAnyText},
    {"getCurrentDefaultBook", escaped(&kDefaultBook)},
    {"isAuthor", oneOf(kYesOrNo)},
    {"try_load_comment_new", escaped(&kRecordList)},
    {"try_load_comment_answers", escaped(&kRecordList)},
    {"try_create_comment", kAnyText},
    {"try_create_like", kAnyText},
    {"try_create_dislike_new", kAnyText},
    {"try_add_freeview", kIgnored},
    {"try_add_silver", kIgnored},
    {"getStoryViews", escaped(&kCount)},
    {"incrementStoryViews", kIgnored},
    {"try_login", escaped(&kProfile, kNo)},
    {"try_register", oneOf(kOkOrNo)},
    {"password_restore", oneOf(kRestoreWords)},
    // Handed to the script that asked, which makes of them what it will.
    {"try_load_empty_locale_string", escaped(nullptr)},
    {"try_save_locale_string", kAnyText},
};

std::string_view operationOf(std::string_view url) {
    constexpr std::string_view kSuffix = ".php";
    if (!url.ends_with(kSuffix)) return {};
    url.remove_suffix(kSuffix.size());
    return url.substr(url.rfind('/') + 1);
}

bool isBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

bool fits(const AnswerRule& rule, const HttpAnswer& answer) {
    if (rule.kind == Kind::Ignored) return true;
    // An error page is an answer, but never data.
    if (!answer.succeeded()) return false;
    if (rule.kind == Kind::Text || std::ranges::find(rule.words, answer.body) != rule.words.end())
        return true;
    if (rule.kind == Kind::Words) return false;
    if (isBlank(answer.body)) return rule.mayBeEmpty;
    return json::fits(answer.body, rule.form, rule.shape);
}

}  // namespace

const AnswerRule* answerRuleOf(std::string_view url) {
    const std::string_view operation = operationOf(url);
    const auto found = std::ranges::find(kOperations, operation, &Operation::path);
    return found == std::end(kOperations) || operation.empty() ? nullptr : &found->rule;
}

bool fitsItsRequest(const HttpRequest& request, const HttpAnswer& answer) {
    const AnswerRule* rule = answerRuleOf(request.url);
    return !rule || fits(*rule, answer);
}

}  // namespace moon
