/*
 * Turns the answers of a book's page into the rows of the right menu, and carries out the one that
 * is tapped. drawRightSideMenu gathers the answers whose conditions hold and makes a row of each;
 * the row's listener keeps a copy of its answer and hands it to `take`, which works through the
 * pipeline. `empty_` changes together with the rows and decides whether the menu can be swiped
 * out.
 */
#include "shell/menus/right_menu.h"

#include "core/main.h"
#include "core/ui/paint_values.h"
#include "engine/answer_target.h"
#include "engine/conditions.h"
#include "engine/operators.h"
#include "engine/pipeline.h"
#include "engine/variables.h"
#include "presentation/answers/button/button_look.h"
#include "presentation/answers/list/answer_walk.h"

namespace moon {
namespace {

/// The answers that a page offers now, with those of the pages that it pulls in by `run`.
std::vector<Answer> offeredAnswers(Main& m, const Value& pageId) {
    std::vector<Answer> offered;
    AnswerWalk walk(m.book.pages());
    walk.add(pageId);
    while (const auto answer = walk.next()) {
        // The conditions come first, so a hidden `run` answer pulls in no page.
        if (!m.conditions.checkAllConditions(*answer)) continue;
        if (answer->has(field::run) && !m.book.canEdit) {
            // The answer itself gets no row; its page joins the walk. While the book is edited,
            // `run` isn't followed, and the answer is listed like an ordinary one.
            walk.include(m.variables.operand(answer->first(field::run)));
        } else if (!answer->isCalculation()) {
            offered.push_back(*answer);
        }
    }
    return offered;
}

std::string linkIn(const Answer& answer, Field field) {
    return answer.first(field).asText().value_or("");
}

}  // namespace

void RightMenu::drawRightSideMenu(const Value& pageId) {
    if (!pageId.truthy()) return;
    // A page id that is no integer is looked up as page 0.
    if (!m.book.page(pageId.asInt().value_or(0)).hasAnswers()) return reset();

    MenuRows rows;
    for (const Answer& answer : offeredAnswers(m, pageId)) rows.push_back(rowOf(answer));
    empty_ = false;
    setRows(std::move(rows));
}

void RightMenu::reset() {
    empty_ = true;
    setRows({});
}

MenuRow RightMenu::rowOf(const Answer& answer) const {
    MenuRow row{.text = answer.text(),
                .icon = linkIn(answer, field::answerIcon),
                .listener = [this, answer] { take(answer); },
                .img = linkIn(answer, field::answerImage),
                .bg_img = linkIn(answer, field::bgAnswerImage),
                .bg_color = answerColor(answer.get(field::bg_color)),
                .inactive = answer.has(field::comment)};
    // The fallback is the default that the new row already holds, so this has to follow its
    // construction.
    row.text_color = toColor(answer.get(field::text_color)).value_or(row.text_color);
    return row;
}

void RightMenu::take(const Answer& answer) const {
    // Its effects belong to the page on show when its turn comes, not to one that is being left.
    m.pipeline.startChange(AskedBy::Reader, [this, answer] {
        // The effects run before the target is worked out, so the choice of page sees the changed
        // variables. With `no_transition` they are all that happens.
        m.operators.calculateVars(answer);
        if (answer.has(field::no_transition)) return;
        m.pipeline.showPageNew(AskedBy::Reader, {.id = targetOf(answer, m.book, m.history, m.variables),
                                                 .previous_id = m.book.currentPage,
                                                 .zr_transition = Arrival::Rect});
    });
}

}  // namespace moon
