/*
 * Takes a page's answers from list to buttons in two steps. `createNewAnswersTable` builds the
 * list and parks it in `Parts`; `drawAnswers` then moves it into a shared `AnswerDraw` and hands
 * its entries one by one to `drawNewAnswer`, at once or by timer. Each entry is prepared, tested
 * and drawn, and only then gets its countdowns, taps, fade and script object. Since time may pass
 * between entries and scripts may run, a draw is checked for having ended before it goes on.
 */
#include "presentation/answers/answers.h"

#include <utility>

#include "core/core.h"
#include "core/main.h"
#include "engine/answer_target.h"
#include "engine/engine.h"
#include "presentation/answers/button/button_drawing.h"
#include "presentation/answers/button/button_icons.h"
#include "presentation/answers/button/script_objects.h"
#include "presentation/answers/clock/rooms.h"
#include "presentation/answers/clock/timer_locks.h"
#include "presentation/answers/clock/update_timers.h"
#include "presentation/answers/list/list_builder.h"
#include "presentation/answers/list/page_sounds.h"
#include "presentation/answers/tap/answer_taps.h"

namespace moon {
namespace {

/// The pauses between the entries of a page that does not come in instantly.
constexpr Milliseconds kButtonDelay = 10ms;
constexpr Milliseconds kCalculationDelay = 1ms;

AnswerArea areaOf(const PageView& view, const Main& m) {
    return {.screen = m.screen,
            .panel = {view.width, view.height},
            .widgetSpace = view.widgetSpace,
            .gap = view.answerGap,
            .fullscreen = view.fullscreen,
            .firstPage = view.id == kFirstPage};
}

/// Settles where the entry leads, and marks for an author what a reader would not see as a button.
void prepare(const AnswerListEntry& entry, const Main& m) {
    // The entry is const, but its answer is a handle to a Lua record, which is written here.
    // `onCurrent` wins over `isBack`.
    const Answer& answer = entry.answer;
    const bool leadsBack = answer.has(field::isBack) && !entry.hideFromPlayer();
    if (answer.has(field::onCurrent)) {
        answer.set(field::id, m.book.currentPage.value_or(kFirstPage));
    } else if (leadsBack) {
        answer.set(field::id, targetOf(answer, m.book, m.history, m.variables).toValue(m.lua));
    }
    // The flag makes `isComment` true, so it has to be set before the button is drawn.
    if (m.book.canEdit && entry.onlyComputes()) answer.set(field::comment, true);
}

bool isDrawn(const AnswerListEntry& entry, const Main& m) {
    // Tested even where it cannot matter: a `lua_if` acts, and an author's `need` is put in order.
    const bool allowed = m.conditions.checkAllConditions(entry.answer);
    // An author sees each entry that gets this far, even one whose conditions fail.
    if (m.book.canEdit) return true;
    return allowed && !entry.hideFromPlayer() && !entry.onlyComputes() && !entry.answer.has(field::run);
}

}  // namespace

struct Answers::Parts {
    explicit Parts(Main& m) : m(m) {}

    Main& m;
    PageSounds sounds{m.engine};
    UpdateTimers updates{m};
    // Uses `sounds`, which must therefore be declared above it.
    AnswerTaps taps{m, sounds};
    Table answerObjs = m.lua.newTable();
    /// Waits here between its build and its drawing.
    AnswerList list{m.lua};
    /// The book in which the image chooser is open.
    std::optional<Owner> chooserBook;
};

Answers::Answers(Main& m) : m(m), parts_(std::make_unique<Parts>(m)) {
    m.sandbox.definePerRun("answers_objects", [this] { return parts_->answerObjs; });
}

Answers::~Answers() = default;

std::vector<WidgetEntry> Answers::createNewAnswersTable(const std::shared_ptr<PageView>& view) {
    AnswerList list = buildAnswerList(m, *view, parts_->sounds);
    // Merged text lengthens the last piece, so the pieces are laid out again now, before the
    // buttons are placed below the text.
    if (!list.mergedText.empty() && !view->pieces.empty()) {
        const Text& last = view->pieces.back();
        last.setText(last.text() + list.mergedText);
        view->layOutPieces(m.screen);
    }
    if (nowLetsSelectImage()) view->editIcon.setAlpha(0);

    parts_->list = std::move(list);
    // The widgets are copied, for the list itself stays here until `drawAnswers` takes it.
    return parts_->list.widgets;
}

void Answers::drawAnswers(const std::shared_ptr<PageView>& view) {
    if (!m.book.canEdit) movementMode = false;
    // The exchange leaves an empty list behind, so a second call without a new build draws
    // nothing.
    const auto draw = std::make_shared<AnswerDraw>(
        AnswerDraw{view, std::exchange(parts_->list, AnswerList(m.lua)), AnswerFlow(areaOf(*view, m))});
    parts_->updates.watch(draw);

    Milliseconds delay = 0ms;
    int position = 0;
    for (const AnswerListEntry& entry : draw->list.entries) {
        ++position;
        // The delays add up: an ordinary, a computing and another ordinary entry are drawn after
        // 10, 11 and 21 ms.
        delay += entry.onlyComputes() ? kCalculationDelay : kButtonDelay;
        // Each entry adds its result, drawn or not, so that index `position - 1` belongs to the
        // entry at `position`.
        if (draw->list.hasUpdate)
            draw->currentConditions.push_back(m.conditions.checkAllConditions(entry.answer));
        if (view->args.instant_transition) {
            drawNewAnswer(draw, position);
        } else {
            m.timers.after(delay, draw->owner(), [this, draw, position] { drawNewAnswer(draw, position); });
        }
    }
}

void Answers::drawNewAnswer(const std::shared_ptr<AnswerDraw>& draw, int position) {
    // The id is taken before the checks below, so entries that are not drawn use one up too.
    const auto button = std::make_shared<AnswerButton>(
        AnswerButton{.draw = draw, .position = position, .buttonId = m.ids.next()});
    const AnswerListEntry& entry = button->entry();
    if (draw->ended() || entry.answer.has(field::system)) return;
    // Has to precede the test and the drawing, which both read the fields that it sets.
    prepare(entry, m);
    if (!isDrawn(entry, m)) return;

    drawButton(m, button);
    // A script of the entry's conditions or caption may have left the page.
    if (draw->ended()) return;

    startRoomCountdown(m, button);
    startTimerCountdown(m, *button);
    parts_->updates.follow(button);
    // The edit controls are drawn first, as an argument, and their result goes to the taps.
    parts_->taps.attach(button, drawEditControls(m, button));
    // Reads the alpha of the finished nodes, so it follows the drawing.
    fadeIn(m, *button);
    parts_->answerObjs.append(toScriptObject(m, *button));
}

void Answers::clearAnswerObjs() {
    parts_->answerObjs.clear();
}

void Answers::cancelUpdateTimers() {
    parts_->updates.cancelAll();
}

bool Answers::nowLetsSelectImage() const {
    // The kept owner is gone once the book is left, which ends the choice without a call to
    // `closeImageChooser`.
    return m.book.canEdit && parts_->chooserBook && !parts_->chooserBook->gone();
}

void Answers::openImageChooser() {
    parts_->chooserBook = m.book.lifetime();
}

void Answers::closeImageChooser() {
    parts_->chooserBook.reset();
}

}  // namespace moon
