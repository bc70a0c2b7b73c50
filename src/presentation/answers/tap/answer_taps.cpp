/*
 * Binds each answer button to the behaviour that tapKindOf chose for its entry. Control starts in
 * attach. Most kinds pass through listen, which wraps the action in a check made at the moment of
 * the tap, and the action then runs route, routeWithContent, act or a function of a neighbouring
 * file. The double-tap guard is one object for all buttons attached here, so a tap on one button
 * can affect how the next button's tap is judged.
 */
#include "presentation/answers/tap/answer_taps.h"

#include "core/core.h"
#include "core/main.h"
#include "engine/engine.h"
#include "online/catalogue/launcher.h"
#include "presentation/answers/button/press_animation.h"
#include "presentation/answers/list/page_sounds.h"
#include "presentation/answers/tap/answer_route.h"
#include "presentation/answers/tap/author_actions.h"
#include "presentation/answers/tap/paid_answers.h"
#include "presentation/answers/tap/reader_actions.h"

namespace moon {
namespace {

constexpr Milliseconds kInputDelay = 1000ms;

}  // namespace

void AnswerTaps::attach(const SharedButton& button, const Callback& editListener) {
    // The kind is fixed here, at attach time. If canEdit changes later, a button keeps its old
    // behaviour until it is attached again.
    switch (tapKindOf(button->entry(), {m.book.canEdit, m.edition.SINGLE_BOOK_MODE})) {
        case TapKind::None: return;
        // An input answer gets no tap listener: the edit listener runs by itself one second after
        // attaching.
        case TapKind::Input: m.timers.after(kInputDelay, button->draw->owner(), editListener); return;
        case TapKind::AppAction:
            if (button->entry().instantLaunchFunc) {
                // An entry that launches at once acts during attach. The empty listener that
                // follows keeps a later tap from launching it a second time.
                act(button, editListener);
                return listen(button, [] {});
            }
            return listen(button, [this, button, editListener] { act(button, editListener); });
        case TapKind::Content: return listen(button, [this, button] { routeWithContent(button); });
        case TapKind::BookLink: return listen(button, [this, button] { followBookLink(m, button); });
        case TapKind::RunePriced: return listen(button, [this, button] { offerForRunes(m, button); });
        case TapKind::Route: return listen(button, [this, button] { route(button); });
    }
}

void AnswerTaps::listen(const SharedButton& button, Callback action) {
    // Both conditions are read when the tap comes, not when the listener is made, because the page
    // may have begun to leave in between.
    const Callback guarded = [this, draw = button->draw->owner(), action = std::move(action)] {
        if (!m.pipeline.readersChangeUnderWay() && !draw.gone()) action();
    };
    button->plate.onTap(guarded);
    button->caption.onTap(guarded);
}

void AnswerTaps::route(const SharedButton& button) {
    const Milliseconds now = m.clock.elapsed();
    const bool stays = button->answer().has(field::no_transition);
    // The guard is asked before the press and the sound, so a refused tap shows and plays nothing.
    if (!(stays ? guard_.acceptStaying(button->buttonId, now) : guard_.accept(button->buttonId, now))) return;
    pressButtonMd(m, button);
    sounds_.playPageSwitch();
    m.pipeline.continueChangeAfter(AskedBy::Reader, kPressLead, [this, button] { takeAnswer(m, button); });
}

void AnswerTaps::routeWithContent(const SharedButton& button) {
    const Answer& answer = button->answer();
    const std::string contentList = answer.first(field::contentList).toText().value_or("");
    pressButtonMd(m, button);
    if (!m.edition.isOldAndroid() && !m.downloads.checkLoadingContentInList(contentList)) {
        // Files are missing, so the current page is shown again with the list to load.
        // calculateVars has not run on this path, so the answer's effects are not applied yet.
        return m.pipeline.showPageNew(
            AskedBy::Reader,
            {.id = m.book.currentPage, .pageWithLoad = contentList, .contentListSettings = answer.copy()});
    }
    sounds_.playPageSwitch();
    m.operators.calculateVars(answer);
    showTarget(m, *button, arrivalOf(answer));
}

void AnswerTaps::act(const SharedButton& button, const Callback& editListener) {
    // There is no default case: an entry kind without a case here would fall through the switch
    // and its tap would do nothing.
    switch (button->entry().kind) {
        using enum EntryKind;
        case GoToStart: return goToStart(m);
        case Continue: return continueReading(m);
        case Restart: return askToRestart(m);
        case LoadPreviewedBook: return m.launcher.loadPreviewedBook();
        case Download: return startDownload(m, button);
        case OtherBooks: return showOtherBooks(m, button);

        case New: return addAnswer(m, button);
        case NewImage: return openImageChooser(m, button);
        case LeaveChooser: return leaveImageChooser(m, *button);
        case UsedImage: return addUsedImage(m, *button);
        case ResetGlobalHistory: return askToResetGlobalHistory(m);
        case ShowPagesLeadingHere: return showPagesLeadingHere(m);
        case ShowErrors: return showErrors(m);

        case WriteReview:
        case SetCover:
        case SetBg:
        case SetPage:
        case NewImageInserter: return editListener();

        // These only show something, or take the route.
        case SuperLikeCreated:
        case TrueComment:
        case Ordinary:
        case AuthorBack:
        case Like:
        case SuperLike:
        case Dislike: return;
    }
}

}  // namespace moon
