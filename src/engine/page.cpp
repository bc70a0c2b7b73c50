/*
 * Reads and edits a book's tables through thin views, so a write through a view reaches the book
 * itself. Pages hand out answers that share those tables, and the copying path detaches them
 * before they are merged into another list. Walks over the whole book rely on the count of pages
 * before the first gap.
 */
#include "engine/page.h"

#include "core/ui/paint_values.h"
#include "script/lua.h"
#include "script/tables.h"
#include "script/utf8.h"

namespace moon {

Answer Answer::copy() const {
    return Answer(table::copy2(table_));
}

Table Answer::normalizedList(Lua& lua, Field field) const {
    const Value value = get(field);
    // The list is stored back in the answer, so a single 7 becomes {7} there too and the next call
    // finds a list.
    if (value.truthy() && !value.isTable()) set(field, lua.list({value}));
    return list(field);
}

std::optional<std::string> Answer::imageUrl() const {
    const auto url = table_.textView(field::url);
    if (!url || !isImageLink(*url)) return std::nullopt;
    return std::string(*url);
}

Page Page::make(Lua& lua, PageId id, std::string_view text) {
    return Page(lua.record({{field::id, id}, {field::text, text}, {field::answers, lua.newTable()}}));
}

bool Page::hasText() const {
    // Text stored as another type, such as a number, gives no view and is converted below.
    if (const auto view = table_.textView(field::text)) return !view->empty();
    return !text().empty();
}

bool Page::textIs(std::string_view expected) const {
    if (const auto view = table_.textView(field::text)) return *view == expected;
    return text() == expected;
}

int Page::letters() const {
    if (const auto view = table_.textView(field::text)) return utf8::length(*view);
    return utf8::length(text());
}

std::vector<Answer> Page::answers() const {
    std::vector<Answer> answers;
    for (const Value& entry : answerList()) answers.emplace_back(entry.asTable());
    return answers;
}

int Pages::count() const {
    return table::lengthBeforeGap(table_);
}

void Pages::addAnswers(const Value& pageId, const Table& list, int offset) const {
    // All copies exist before the first insert, so `list` may be the page's own. With offset 2
    // they land at 3, 4 and on.
    for (const Answer& answer : copyAnswers(pageId)) list.insert(++offset, answer.table());
}

std::vector<Answer> Pages::copyAnswers(const Value& pageId) const {
    const PageId id = pageId.asInt().value_or(0);
    if (id < kFirstPage) return {};
    std::vector<Answer> copies;
    for (const Answer& answer : page(id).answers()) {
        if (answer) copies.push_back(answer.copy());
    }
    return copies;
}

std::optional<PageId> Pages::firstUnusedPage() const {
    const int last = count();
    std::vector<bool> used(static_cast<std::size_t>(last) + 1);
    for (PageId id = kFirstPage; id <= last; ++id) {
        const Page current = page(id);
        if (!current || current.hasAnswers() || current.hasText()) used[id] = true;
        for (const Answer& answer : current.answers()) {
            const auto target = answer.id();
            // The range check keeps the index inside `used`, whose slots run from 0 to `last`; a
            // link past the last page marks nothing.
            if (target && target->page >= kFirstPage && target->page <= last) used[target->page] = true;
        }
    }
    for (PageId id = kFirstPage + 1; id <= last; ++id) {
        if (!used[id]) return id;
    }
    return std::nullopt;
}

}  // namespace moon
