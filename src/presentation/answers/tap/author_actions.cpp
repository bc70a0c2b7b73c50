/*
 * Changes the stored answers of a page for its author, and opens the special views of author mode.
 * An edit writes to the book's own table, marks the page in whatPartShouldISave, calls saveStory
 * and then asks the pipeline to show the page again. The image chooser is a state in m.answers
 * that is switched first and becomes visible when the page is next drawn. The remaining functions
 * change no answers and only ask for the current page with other options, or for a restart.
 */
#include "presentation/answers/tap/author_actions.h"

#include "core/core.h"
#include "core/main.h"
#include "engine/engine.h"
#include "presentation/answers/answers.h"
#include "presentation/answers/button/press_animation.h"
#include "presentation/answers/tap/answer_route.h"
#include "script/tables.h"

namespace moon {
namespace {

constexpr Milliseconds kChooserCloseDelay = 100ms;

// The table is a handle on the page's own list, looked up by page id. Whatever is appended or
// inserted through it reaches the book without being written back.
Table storedAnswers(const Main& m, const AnswerButton& button) {
    return m.book.page(button.page().id).editAnswers();
}

void moveToFront(const Table& list, const Value& entry) {
    for (int position = 1; position <= list.size(); ++position) {
        // Positions count from 1. The first match is moved and the search ends there, and a link
        // that is not in the list leaves the list unchanged.
        if (list[position] == entry) return static_cast<void>(table::up(list, position));
    }
}

}  // namespace

// The page's own predecessor is passed on as previous_id, so that an edit does not make the page
// its own previous page.
void showEditedPage(Main& m, const AnswerButton& button) {
    m.pipeline.showPageNew(AskedBy::Reader, {.id = button.page().id,
                                             .previous_id = previousPageOf(button.page()),
                                             .zr_transition = Arrival::Instant,
                                             .isSave = true});
}

void addAnswer(Main& m, const SharedButton& button) {
    pressButtonMd(m, button);
    m.timers.after(kPressLead, button->draw->owner(), [&m, button] {
        const PageId target = m.book.findEmptyPage();
        storedAnswers(m, *button)
            .append(m.lua.record({{field::id, target}, {field::text, m.Rus("Новый ответ. введите текст")}}));
        m.book.whatPartShouldISave.mark(button->page().id);
        m.stories.saveStory();
        // The answer is stored and saved before this check, so it is kept even when the page
        // cannot be shown now.
        if (!m.pipeline.canIShowPage()) return;
        m.pipeline.goAway();
        showEditedPage(m, *button);
    });
}

void moveAnswer(Main& m, const AnswerButton& button, int position) {
    // The arrows on show are out of date until the page that an earlier move asked for has come.
    if (button.draw->ended()) return;
    m.pipeline.endDraw();

    const Table answers = storedAnswers(m, button);
    // The removal runs first, so the position counts in the list without the moved answer. With A
    // B C D, moving 1 to 3 gives B C D and then B C A D: the answer ends at exactly the position
    // asked for.
    answers.insert(position, answers.remove(button.position));
    m.book.whatPartShouldISave.mark(button.page().id);
    m.stories.saveStory();
    showEditedPage(m, button);
}

void openImageChooser(Main& m, const SharedButton& button) {
    // The chooser is opened before the check, so it stays open even if this call has to return
    // without a redraw.
    m.answers.openImageChooser();
    if (!m.pipeline.canIShowPage()) return;
    pressButtonMd(m, button);
    m.pipeline.goAway();
    m.pipeline.showPage(AskedBy::Reader, button->page().id, previousPageOf(button->page()));
}

void leaveImageChooser(Main& m, const AnswerButton& button) {
    m.answers.closeImageChooser();
    button.page().scrollView.scrollTo({.y = 0});
    if (!m.pipeline.canIShowPage()) return;
    m.pipeline.goAway();
    // The wait is tied to the book and not to the button's draw, which is leaving. The callback
    // holds no button and reads currentPage only when it fires.
    m.timers.after(kChooserCloseDelay, m.book.lifetime(),
                   [&m] { m.pipeline.showPage(AskedBy::Reader, m.book.currentPage, m.book.currentPage); });
}

void addUsedImage(Main& m, const AnswerButton& button) {
    const std::string& link = button.entry().image;
    // The new answer's id is the page it stands on, so it leads back to the same page.
    storedAnswers(m, button).append(m.lua.record({{field::id, button.page().id},
                                                  {field::text, m.Rus("введите команды для картинки")},
                                                  {field::url, link}}));
    moveToFront(m.profile.used_images(), link);
    m.profile.updateProfile();
    m.book.whatPartShouldISave.mark(button.page().id);
    m.stories.saveStory();
    leaveImageChooser(m, button);
}

void askToResetGlobalHistory(Main& m) {
    const auto reset = [&m] { leaveAndRestart(m, Restart::GlobalHistory, {.id = kFirstPage}); };
    m.dialogs.showMessage({
        .header = m.Rus("Сброс глобальной истории"),
        .text = m.Rus("Вы уверены, что хотите сбросить глобальную историю прогресса?"),
        .answers = {{.text = m.Rus("Да"), .afterClose = whileBookIsOpen(m, reset)}, {.text = m.Rus("Нет")}},
    });
}

void showPagesLeadingHere(Main& m) {
    m.pipeline.showPageNew(
        AskedBy::Reader,
        {.id = m.book.currentPage, .zr_transition = Arrival::Instant, .showPagesWhichGoToCurrent = true});
}

void showErrors(Main& m) {
    m.pipeline.showPageNew(
        AskedBy::Reader,
        {.id = m.book.currentPage, .zr_transition = Arrival::Instant, .lookForMissing = true});
}

}  // namespace moon
