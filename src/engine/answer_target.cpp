/*
 * Resolves an answer to the page it leads to. targetOf() tries `isBack` first, then `onCurrent`,
 * and leaves the rest to nextId(), so an answer with both flags goes back.
 */
#include "engine/answer_target.h"

#include "engine/history.h"
#include "engine/open_book.h"
#include "engine/variables.h"

namespace moon {
namespace {

Value goToValue(const Answer& answer, const Variables& variables) {
    const auto name = answer.first(field::go_to).toText();
    if (!name) return {};
    return variables.get(*name).orElse(variables.vars().get(*name));
}

}  // namespace

PageRef nextId(const Answer& answer, const Pages& pages, const Variables& variables) {
    if (!answer.has(field::go_to)) return answer.id().value_or(kFirstPage);
    const auto target = goToValue(answer, variables).asInt();
    // The variable's number has to name an existing page; a plain `id` is passed on as it stands.
    if (target && pages.has(*target)) return *target;
    return PageRef::from(variables.global(sysvar::safePage)).value_or(kFirstPage);
}

PageRef targetOf(const Answer& answer, const OpenBook& book, const History& history,
                 const Variables& variables) {
    if (answer.has(field::isBack)) {
        // Without a `backstepCount` it is one step back.
        return history.findInPagesStack(answer.get(field::backstepCount).toInt().value_or(1), book.tab);
    }
    if (answer.has(field::onCurrent)) return book.currentPage.value_or(kFirstPage);
    return nextId(answer, book.pages(), variables);
}

}  // namespace moon
