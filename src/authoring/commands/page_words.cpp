/*
 * Carries out the command words that rearrange, copy or clear the answers of the edited page, and
 * the one that rewrites matching answers throughout the book. Each handler reads its argument from
 * the Call and changes the script tables behind the pages directly. Answers are copied before they
 * enter another list, so that two places do not share one table. The handlers mostly do nothing
 * when the argument names no usable target.
 */
#include "authoring/commands/page_words.h"

#include <algorithm>

#include "script/lua.h"
#include "script/tables.h"

namespace moon::command {
namespace {

// The target is the position that the answer has after the move. With A B C D, moving 2 to 4 takes
// out B and puts it back at 4, giving A C D B. Targets outside 1 to the size are ignored, so
// moving the first answer up or the last one down changes nothing.
void moveAnswer(const Call& call, std::optional<int> target) {
    const Table answers = call.page().answerList();
    if (target && *target >= 1 && *target <= answers.size() && call.answer()) {
        answers.insert(*target, answers.remove(call.position));
    }
}

// An argument that is no whole number becomes page id 0.
Page namedPage(const Call& call) {
    return call.pages.page(Value(call.number()).asInt().value_or(0));
}

/// The page that the argument names, unless that is the edited one.
Page otherPage(const Call& call) {
    const Page page = namedPage(call);
    // Compares the tables behind the pages; the edited page yields an empty Page, so copying its
    // answers onto itself adds nothing.
    return page.table() == call.page().table() ? Page() : page;
}

void appendAnswers(const std::vector<Answer>& answers, const Page& target) {
    for (const Answer& answer : answers) target.editAnswers().append(answer.copy().table());
}

void appendText(const Page& source, const Page& target) {
    target.setText(target.text() + source.text());
}

// Counts the wanted fields that the answer holds with equal values, then judges the count by mode.
// With two of three fields equal, "or" accepts, "xor" refuses because two is even, and any other
// mode demands all three. An empty search matches nothing in any mode.
bool matches(const Answer& answer, const Table& search, std::string_view mode) {
    const std::vector<TableEntry> fields = search.entries();
    const auto equal = std::ranges::count_if(fields, [&](const TableEntry& wanted) {
        const Value held = answer.table()[wanted.key];
        return held.isTable() ? table::compare(held, wanted.value) : held == wanted.value;
    });
    if (mode == "or") return equal > 0;
    if (mode == "xor") return equal % 2 == 1;
    return equal > 0 && equal == std::ssize(fields);
}

}  // namespace

void moveUp(Call& call) {
    moveAnswer(call, call.position - 1);
}

void moveDown(Call& call) {
    moveAnswer(call, call.position + 1);
}

void moveTo(Call& call) {
    moveAnswer(call, Value(call.number()).asInt());
}

void duplicate(Call& call) {
    if (call.answer()) call.page().editAnswers().insert(call.position + 1, call.answer().copy().table());
}

void copyThis(Call& call) {
    call.host.answer_buf = call.answer().copy();
}

void pasteHere(Call& call) {
    // Pastes a copy of the buffer, so the buffer can be pasted again without two answers sharing
    // its table.
    if (call.host.answer_buf && call.answer())
        call.page().editAnswers().set(call.position, call.host.answer_buf.copy().table());
}

void copyText(Call& call) {
    appendText(namedPage(call), call.page());
}

void copyAnswers(Call& call) {
    appendAnswers(otherPage(call).answers(), call.page());
}

void copyImages(Call& call) {
    std::vector<Answer> answers = otherPage(call).answers();
    std::erase_if(answers, [](const Answer& answer) { return !answer.has(field::url); });
    appendAnswers(answers, call.page());
}

// Takes either a plain page number or a list of page and book. A list of 5 and 12 copies page 5 of
// book 12: through the host if another book is being edited, directly if it is book 12 itself.
void copyAll(Call& call) {
    const Table list = call.list();
    const auto source = (list ? list[1] : Value(call.number())).asInt();
    if (!source) return;
    if (list[2].isNumber()) {
        const auto book = toBookId(list[2]);
        if (!book) return;
        if (book != call.book) return call.host.copyFromBook(*book, *source);
    }
    if (source != call.pageId) appendPage(call.pages.page(*source), call.page());
}

void clearImages(Call& call) {
    const Page page = call.page();
    // Runs from the last position down, because removing an answer shifts those after it.
    for (int position = page.answerList().size(); position >= 1; --position) {
        if (page.answer(position).has(field::url)) page.answerList().remove(position);
    }
}

void clearPage(Call& call) {
    call.page().editAnswers().clear();
}

void ultraCopy(Call& call) {
    const Value request = call.json();
    const Table search = request["search"].asTable();
    const std::string mode = search["mode"].asText().value_or("and");
    // The mode is an option, not a wanted field; left in, it would be compared with the answers
    // and counted.
    search.erase("mode");
    const Values paste = request["paste"].asTable().values();
    // The edited answer may itself match and be overwritten in the loop, so the values to paste
    // come from a copy made beforehand.
    const Answer model = call.answer().copy();

    int count = 0;
    // Ids are walked upwards until the first one without a page, so pages beyond a gap are not
    // reached.
    for (PageId id = kFirstPage; call.pages.has(id); ++id) {
        for (const Answer& answer : call.pages.page(id).answers()) {
            if (!answer || !matches(answer, search, mode)) continue;
            ++count;
            for (std::size_t k = 0; k < paste.size(); ++k) {
                // The vector counts from 0 and the script list from 1, hence k + 1. If paste names
                // fields a and b but from holds only one value, a gets that value and b gets the
                // edited answer's own b.
                answer.table().set(paste[k],
                                   table::copy2(request["from"][k + 1].orElse(model.table()[paste[k]])));
            }
        }
    }
    call.host.reportReplacements(count);
}

void keepEmpty(Call& call) {
    call.accepted = call.argument.empty();
}

void appendPage(const Page& source, const Page& target) {
    appendAnswers(source.answers(), target);
    appendText(source, target);
}

// Reads the stored "var set" lists of the first page without running them; one answer that sets
// "global allowCopy" to 1 is enough.
bool allowsCopying(const Pages& pages) {
    return std::ranges::any_of(pages.page(kFirstPage).answers(), [](const Answer& answer) {
        const Table set = answer.list(field::var_set);
        return set[1] == Value("global allowCopy") && set[2] == Value(1);
    });
}

}  // namespace moon::command
