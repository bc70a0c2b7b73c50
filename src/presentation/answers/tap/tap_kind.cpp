/*
 * Sorts each list entry into one tap kind by a fixed chain of tests, and filters repeated taps
 * with a small state of last button and pause end.
 */
#include "presentation/answers/tap/tap_kind.h"

#include "core/book_id.h"
#include "presentation/answers/answer_list.h"

namespace moon {
namespace {

/// The app's entries that are pressed, guarded and delayed like a book's answers.
bool takesRoute(EntryKind kind) {
    using enum EntryKind;
    return kind == Ordinary || kind == AuthorBack || kind == Like || kind == SuperLike || kind == Dislike;
}

bool hasRunePrice(const Answer& answer) {
    const Table cost = answer.list(field::costV2);
    // Both elements must be there, since the rune offer reads its price from the second.
    return cost.has(1) && cost.has(2);
}

}  // namespace

// The first match wins. An answer with a content list and a rune price is Content for a reader,
// while an author skips both tests and gets Route.
TapKind tapKindOf(const AnswerListEntry& entry, const TapContext& context) {
    const Answer& answer = entry.answer;
    const bool reader = !context.canEdit;
    if (entry.isComment()) return TapKind::None;
    if (reader && answer.has(field::input_var)) return TapKind::Input;
    if (!takesRoute(entry.kind)) return TapKind::AppAction;
    if (entry.inactiveTimer) return TapKind::None;
    if (reader && answer.has(field::contentList)) return TapKind::Content;
    if (!context.singleBook && toBookId(answer.get(field::targetbookid))) return TapKind::BookLink;
    if (reader && hasRunePrice(answer)) return TapKind::RunePriced;
    return TapKind::Route;
}

bool DoubleTapGuard::accept(WorkId buttonId, Milliseconds now) {
    expire(now);
    const bool repeated = lastClick_ == buttonId;
    lastClick_ = buttonId;
    // Later refusals do not extend the pause. Taps on one button at 0, 200, 600 and 700 ms are
    // accepted, refused, refused and accepted, as the refusal at 200 sets the end to 700.
    if (repeated && !pauseEnd_) pauseEnd_ = now + kPause;
    return !repeated;
}

bool DoubleTapGuard::acceptStaying(WorkId buttonId, Milliseconds now) {
    expire(now);
    lastClick_ = buttonId;
    if (pauseEnd_) return false;
    pauseEnd_ = now + kPause;
    return true;
}

void DoubleTapGuard::expire(Milliseconds now) {
    if (!pauseEnd_ || now < *pauseEnd_) return;
    lastClick_.reset();
    pauseEnd_.reset();
}

}  // namespace moon
