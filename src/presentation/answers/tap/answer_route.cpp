/*
 * Carries a press from the answer's effects to the next page. takeAnswer applies the effects and
 * then picks one way on: a rating, an offer to pay, or the page change. The change runs through
 * the pipeline in steps: a short delay, the leaving animation, then the target. The delayed steps
 * hold the shared button, which keeps its answer alive until they have run.
 */
#include "presentation/answers/tap/answer_route.h"

#include "core/core.h"
#include "core/main.h"
#include "engine/answer_target.h"
#include "engine/engine.h"
#include "presentation/answers/clock/rooms.h"
#include "presentation/answers/clock/timer_locks.h"
#include "presentation/answers/tap/paid_answers.h"
#include "presentation/answers/tap/ratings.h"
#include "script/utf8.h"

namespace moon {
namespace {

constexpr Milliseconds kLeaveDelay = 75ms;
constexpr Milliseconds kRestartDelay = 500ms;
/// The next page comes in while the screen is black.
constexpr Milliseconds kBlackoutWait = 4500ms;

bool asksForAd(const Answer& answer) {
    return answer.has(field::showAd) || answer.has(field::authorsAd);
}

/// Takes off the current page and the one before it, which the page show then pushes again.
void rollHistoryBack(History& history) {
    for (int n = 0; n < 2; ++n) {
        const auto removed = history.pop();
        // A page may have been visited more than once, so it leaves the associative stack only
        // when no other visit remains in the page stack.
        if (removed && !history.findPageInPagesStack(*removed)) history.removeFromAssocStack(*removed);
    }
}

/// A book may send its reader to a web page, but may start no other program.
void openWebLink(System& system, const Value& url) {
    const std::string link = removeSpaces(url.view());
    const std::string lowered = utf8::lower(link);
    // The lowered copy serves the test only; the link is opened in its own case, since paths may
    // depend on it.
    if (lowered.starts_with("http://") || lowered.starts_with("https://")) system.openUrl(link);
}

void applyEffects(Main& m, const AnswerListEntry& entry) {
    const Answer& answer = entry.answer;
    const bool reader = !m.book.canEdit;

    // Reset comes before launch, so an answer that does both to a timer does not undo its own
    // launch.
    resetTimers(m.answerTimers, answer);
    if (reader) launchTimers(m.answerTimers, answer, m.clock.sinceEpoch());
    for (const Value& title : answer.list(field::reset_cost)) m.profile.paidAnswers().set(title, false);
    if (reader) takeRoom(m.engine, answer);
    // A paid answer changes nothing until the reader has paid.
    const bool waitsForPayment = reader && (answer.has(field::paid_answer) || asksForAd(answer));
    // Only the calculations are held back; timers, rooms, cost resets and the link act at the
    // press. In author mode nothing waits.
    if (!waitsForPayment) m.operators.calculateVars(answer);
    if (entry.kind == EntryKind::AuthorBack) rollHistoryBack(m.history);
    openWebLink(m.system, answer.get(field::url));
}

// The first match wins: an answer with both left and right leaves to the left. Rect2 stands for no
// direction, which arrivalOf relies on.
Leaving leavingOf(const Answer& answer) {
    if (answer.has(field::left_answer)) return Leaving::Left;
    if (answer.has(field::right_answer)) return Leaving::Right;
    return answer.has(field::middle_answer) ? Leaving::Down : Leaving::Rect2;
}

void leaveForTarget(Main& m, const SharedButton& button) {
    const Answer& answer = button->answer();
    // Tested first, so instant wins over blackout and over a direction. The variable makes each
    // answer instant while it holds that value.
    if (answer.has(field::instant) || m.variables.global(sysvar::transition) == Value("instant")) {
        m.pipeline.goAway(Leaving::Rect2instant);
        return showTarget(m, *button, Arrival::Instant);
    }
    // In author mode a blackout answer leaves like any other, without the wait of 4.5 seconds.
    if (m.book.canEdit || !answer.has(field::blackout)) {
        m.pipeline.goAway(leavingOf(answer));
        return showTarget(m, *button, arrivalOf(answer));
    }
    m.pipeline.goAway(Leaving::Blackout);
    m.pipeline.lockAuthorCabinet = true;
    m.pipeline.continueChangeAfter(AskedBy::Reader, kBlackoutWait,
                                   [&m, button] { showTarget(m, *button, arrivalOf(button->answer())); });
}

}  // namespace

void takeAnswer(Main& m, const SharedButton& button) {
    const AnswerListEntry& entry = button->entry();
    applyEffects(m, entry);

    // The kind decides before the payment fields do, so a rating entry is never offered for
    // payment. An answer with both an ad and a price is offered for the ad.
    if (entry.kind == EntryKind::Like) return like(m, *button);
    if (entry.kind == EntryKind::SuperLike) return superLike(m, button);
    if (entry.kind == EntryKind::Dislike) return dislike(m, *button);
    if (!m.book.canEdit && asksForAd(entry.answer)) return offerForAd(m, button);
    if (!m.book.canEdit && entry.answer.has(field::paid_answer)) return offerForBookmarks(m, button);
    changePage(m, button);
}

void changePage(Main& m, const SharedButton& button) {
    const Answer& answer = button->answer();
    if (answer.has(field::no_transition) || !m.pipeline.canIShowPage()) return;
    m.pipeline.startChange(AskedBy::Reader, [&m, button] {
        // Looks at the id field itself, not at what nextId makes of it. The restart comes before
        // showTarget, so nextId already works with the restarted variables.
        if (button->answer().get(field::id) == Value(kFirstPage)) m.progress.restart(Restart::PlayThrough);
        m.pipeline.continueChangeAfter(AskedBy::Reader, kLeaveDelay,
                                       [&m, button] { leaveForTarget(m, button); });
    });
}

void showTarget(Main& m, const AnswerButton& button, Arrival kind) {
    // The target is worked out only now, after the calculations and delays, so it follows the
    // variables as they are at this moment.
    m.pipeline.showPage(AskedBy::Reader, nextId(button.answer(), m.book.pages(), m.variables),
                        button.page().id, kind);
}

Arrival arrivalOf(const Answer& answer) {
    // An answer with a direction arrives as a card, even after a blackout. Without one, a blackout
    // answer appears at once and the others use Rect.
    if (leavingOf(answer) != Leaving::Rect2) return Arrival::Card;
    return answer.has(field::blackout) ? Arrival::Instant : Arrival::Rect;
}

void leaveAndRestart(Main& m, Restart kind, const ShowPageOptions& next) {
    // `next` is captured by value because the steps run after the caller's object may be gone.
    m.pipeline.startChange(AskedBy::Reader, [&m, kind, next] {
        m.pipeline.goAway();
        if (!m.pipeline.canIShowPage()) return;
        m.pipeline.lockAuthorCabinet = true;
        // The book is restarted only after the delay of 500 ms, when the old page has been sent
        // away, and directly before the new page is shown.
        m.pipeline.continueChangeAfter(AskedBy::Reader, kRestartDelay, [&m, kind, next] {
            m.progress.restart(kind);
            m.pipeline.showPageNew(AskedBy::Reader, next);
        });
    });
}

Callback whileBookIsOpen(const Main& m, Callback action) {
    return unlessGone(m.book.lifetime(), std::move(action));
}

}  // namespace moon
