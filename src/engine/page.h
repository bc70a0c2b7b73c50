#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/fields.h"
#include "engine/page_ref.h"
#include "script/value.h"

// Views over the tables that make a book. Scripts hold the same tables, so any field may hold a
// value of any type; a view then reads it as absent. A view of something that is no table is false,
// reads as empty and ignores writes. Like `Table`, a const view still writes.
namespace moon {

/// One choice, calculation or setting of a page. A missing field means off.
class Answer {
public:
    Answer() = default;
    explicit Answer(Table table) : table_(std::move(table)) {}

    explicit operator bool() const { return static_cast<bool>(table_); }
    const Table& table() const { return table_; }
    /// A deep copy, which can be changed without changing the book.
    Answer copy() const;

    /// True when the field is neither absent nor false.
    bool has(Field field) const { return table_.has(field); }
    Value get(Field field) const { return table_.get(field); }
    /// No table when the field holds no list.
    Table list(Field field) const { return get(field).asTable(); }
    /// The first entry of a list field.
    Value first(Field field) const { return get(field)[1]; }
    /// A field that may hold one entry or a list of them. One entry is replaced by a list of one.
    Table normalizedList(Lua& lua, Field field) const;

    void set(Field field, const Value& value) const { table_.set(field, value); }
    void erase(Field field) const { table_.erase(field); }

    /// Where the answer leads, unless `go_to` decides: see `nextId`.
    std::optional<PageRef> id() const { return PageRef::from(get(field::id)); }
    std::string text() const { return get(field::text).toText().value_or(""); }
    /// The `url`, when it makes this answer a picture of its page.
    std::optional<std::string> imageUrl() const;
    /// True for an answer that is applied when its page is shown and is never offered.
    bool isCalculation() const { return has(field::calculate) || has(field::super_calculate); }

private:
    Table table_;
};

class Page {
public:
    Page() = default;
    explicit Page(Table table) : table_(std::move(table)) {}
    static Page make(Lua& lua, PageId id, std::string_view text);

    explicit operator bool() const { return static_cast<bool>(table_); }
    const Table& table() const { return table_; }

    std::optional<PageId> id() const { return table_.get(field::id).toInt(); }
    std::string text() const { return table_.get(field::text).toText().value_or(""); }
    void setText(std::string_view text) const { table_.set(field::text, text); }
    // Walks over a whole book ask these, which read a long text where it lies.
    bool hasText() const;
    bool textIs(std::string_view text) const;
    /// The length of the text in characters.
    int letters() const;

    /// In display order, up to the first gap. Element 0 is the answer at position 1.
    std::vector<Answer> answers() const;
    /// Positions count from 1.
    Answer answer(int position) const { return Answer(answerList().get(position).asTable()); }
    bool hasAnswers() const { return answerList().typeOf(1) != ValueType::Nil; }

    /// The stored list itself. No table when the page has none.
    Table answerList() const { return table_.get(field::answers).asTable(); }
    /// The stored list for an edit, made when the page has none.
    Table editAnswers() const { return table_.ensureTable(field::answers); }

private:
    Table table_;
};

/// A book's pages by id. Walks go from page 1 upward and stop at the first gap.
class Pages {
public:
    Pages() = default;
    explicit Pages(Table table) : table_(std::move(table)) {}

    explicit operator bool() const { return static_cast<bool>(table_); }
    const Table& table() const { return table_; }

    bool has(PageId id) const { return table_.typeOf(id) == ValueType::Table; }
    Page page(PageId id) const { return Page(table_.get(id).asTable()); }
    /// The number of pages before the first gap.
    int count() const;

    /// Inserts copies of a page's answers into `list` after its first `offset` entries. An id that
    /// is no number above 0, or names no page, inserts nothing.
    void addAnswers(const Value& pageId, const Table& list, int offset = 0) const;
    /// The copies that `addAnswers` inserts.
    std::vector<Answer> copyAnswers(const Value& pageId) const;

    /// The first page after page 1 that has no text and no answers, and to which no answer leads.
    std::optional<PageId> firstUnusedPage() const;

private:
    Table table_;
};

}  // namespace moon
