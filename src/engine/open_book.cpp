#include "engine/open_book.h"

#include <algorithm>

#include "core/balance.h"
#include "script/json.h"
#include "script/lua.h"

namespace moon {
namespace {

/// Far beyond any book, and far enough from the end of an int to count on from.
constexpr PageId kHighestPageId = 1'000'000'000;

std::optional<PageId> usableId(const Value& record) {
    const auto id = record[field::id].toInt();
    if (!id || *id < kFirstPage || *id > kHighestPageId) return std::nullopt;
    return id;
}

}  // namespace

void ChangedParts::mark(PageId page) {
    if (!all_ && page >= kFirstPage) parts_.insert((page - 1) / PART_SIZE + 1);
}

void ChangedParts::markAll() {
    all_ = true;
    parts_.clear();
}

std::optional<std::set<int>> ChangedParts::parts() const {
    if (all_ || parts_.empty()) return std::nullopt;
    return parts_;
}

void ChangedParts::clear() {
    all_ = false;
    parts_.clear();
}

BookState toBookState(const Value& value) {
    switch (value.toInt().value_or(0)) {
        case 1: return BookState::Testing;
        case 2: return BookState::Published;
        default: return BookState::InProgress;
    }
}

OpenBook::OpenBook(Lua& lua) : comments(lua.newTable()), lua_(lua), pages_(lua.newTable()) {}

PageId OpenBook::getNewId() {
    // A script may have put pages straight into the table.
    do {
        ++maxId_;
    } while (pages_.has(maxId_));
    return maxId_;
}

bool OpenBook::newPage(const Value& record) {
    const auto pageId = usableId(record);
    if (pageId) storePage(*pageId, record);
    return pageId.has_value();
}

PageId OpenBook::findEmptyPage() {
    if (const auto unused = pages_.firstUnusedPage()) return *unused;
    // Not `getNewId`: an id that a script took and never used would leave the page behind a gap.
    const PageId pageId = pages_.count() + 1;
    storePage(pageId, Page::make(lua_, pageId, "").table());
    return pageId;
}

Value OpenBook::getTableFromPage(const Value& pageId) const {
    const Page source = page(pageId.toInt().value_or(0));
    return source ? json::decode(lua_, source.text()) : Value();
}

bool OpenBook::saveTableToPage(const Value& value, const Value& pageId) {
    const Page target = page(pageId.toInt().value_or(0));
    if (!value.truthy() || !target) return false;
    target.setText(json::encode(value));
    return true;
}

void OpenBook::stateDelivered(BookState delivered) {
    state = delivered;
    if (waitingState == delivered) waitingState.reset();
}

void OpenBook::open(BookId book) {
    close();
    bookId_ = book;
    storyName_ = storyNameOf(book);
    name.clear();
    state = BookState::InProgress;
    waitingState.reset();
    isDemoPage = false;
    comments = lua_.newTable();
    likes.reset();
    storyViews.reset();
}

void OpenBook::close() {
    lifetime_.renew();
    storyName_.clear();
    replacePages({}, Loaded::Nothing);
}

void OpenBook::replacePages(const Table& list, Loaded loaded) {
    pages_ = Pages(lua_.newTable());
    loaded_ = loaded;
    maxId_ = kFirstPage;
    // A damaged entry keeps its place, so that it cannot hide the pages behind it.
    PageId position = 0;
    for (const Value& record : list) {
        ++position;
        storePage(usableId(record).value_or(position), record);
    }
    // Whether the files hold the same is for the loader to say.
    whatPartShouldISave.markAll();
}

void OpenBook::storePage(PageId pageId, const Value& record) {
    pages_.table().set(pageId, lua_.record({{field::id, pageId},
                                            {field::text, record[field::text]},
                                            {field::answers, record[field::answers]}}));
    maxId_ = std::max(maxId_, pageId);
    whatPartShouldISave.mark(pageId);
}

void OpenBook::setSystemField(Field field, std::string_view link) {
    const Page first = page(kFirstPage);
    whatPartShouldISave.mark(kFirstPage);
    bool found = false;
    for (const Answer& answer : first.answers()) {
        if (!answer.has(field::system) || !answer.has(field)) continue;
        answer.set(field, link);
        found = true;
    }
    if (found) return;
    first.editAnswers().append(
        lua_.record({{field::id, kFirstPage}, {field::text, ""}, {field::system, true}, {field, link}}));
}

}  // namespace moon
