/*
 * Stores the reader's rating of the open book, reports it to the server and leads on to the page
 * that the answer names. Like and dislike share setLike, which keeps the mark in memory and in
 * storage equal. A super like also uses up one from the profile's count. When none is left, the
 * tap leads through offerPacks and buyPack instead, and after a purchase the page is shown again
 * with no rating made.
 */
#include "presentation/answers/tap/ratings.h"

#include "core/core.h"
#include "core/main.h"
#include "economy/bookmarks.h"
#include "economy/notices.h"
#include "engine/engine.h"
#include "online/server/server_client.h"
#include "presentation/answers/tap/answer_route.h"

namespace moon {
namespace {

constexpr Milliseconds kThanksDelay = 700ms;

// The mark is 1 for a like and -1 for a dislike. Each call overwrites the last one, so a changed
// mind leaves only the newer mark.
void setLike(Main& m, int mark) {
    m.book.like = mark;
    m.storage.saveData(m.book.key(book_key::like), mark);
}

// The button's page becomes the previous page, and its isNewDemoPage option is carried over, as
// the new page would otherwise lose it.
void showRatedPage(Main& m, const AnswerButton& button, Arrival kind = Arrival::Standard) {
    m.pipeline.showPageNew(AskedBy::Reader, {.id = button.answer().id(),
                                             .previous_id = button.page().id,
                                             .zr_transition = kind,
                                             .isNewDemoPage = button.page().args.options.isNewDemoPage});
}

void buyPack(Main& m, const SharedButton& button, Pack pack) {
    const Callback showAgain = whileBookIsOpen(m, [&m, button] {
        m.pipeline.goAway();
        showRatedPage(m, *button, Arrival::Rect);
    });
    m.bookmarks.buySomethingForBookmarks(m.Rus("Супер-лайк"), pack.price, [&m, pack, showAgain] {
        // The pack is added outside the whileBookIsOpen wrapper. A purchase that completes after
        // the book was closed still counts, and only the redraw is skipped.
        m.profile.superLikesCount.add(pack.amount);
        showAgain();
    });
}

void offerPacks(Main& m, const SharedButton& button) {
    DialogOptions dialog{
        .header = "Кончились супер-лайки",
        .text = m.Rus("Нравится квест? Получите супер-лайк за закладки и поддержите автора!")};
    for (const Pack pack : Balance::superLikePack) {
        // The noun's ending follows the amount: 3 gives "супер-лайка" and 10 gives "супер-лайков".
        dialog.answers.push_back({
            .text = m.Rus("Купить ") + std::to_string(pack.amount) +
                    (pack.amount < 5 ? m.Rus(" супер-лайка") : m.Rus(" супер-лайков")) + m.Rus(" за ") +
                    std::to_string(pack.price) + m.Rus(" закладок."),
            .afterClose = [&m, button, pack] { buyPack(m, button, pack); },
        });
    }
    dialog.answers.push_back({.text = m.Rus("Закрыть")});
    m.dialogs.showMessage(std::move(dialog));
}

}  // namespace

void like(Main& m, const AnswerButton& button) {
    setLike(m, 1);
    if (const auto book = m.book.bookId()) m.server.readers.createNewLike(*book);
    m.pipeline.goAway();
    showRatedPage(m, button);
}

void dislike(Main& m, const AnswerButton& button) {
    setLike(m, -1);
    const std::string dislikes = m.book.key(book_key::dislikes);
    // The count is kept per book. A missing count reads as 0, so the first dislike stores 1.
    m.storage.saveData(dislikes, m.storage.loadNumber(dislikes).value_or(0) + 1);
    if (const auto book = m.book.bookId()) m.server.readers.createNewDisLike(*book);
    m.pipeline.goAway();
    // The mark, the count and the server call are done by now, so they stand even if the page
    // cannot be shown.
    if (m.pipeline.canIShowPage()) showRatedPage(m, button);
}

void superLike(Main& m, const SharedButton& button) {
    if (m.profile.superLikesCount() <= 0) return offerPacks(m, button);

    // Stored in this order, a kill between two steps never leaves the super-like paid for and unsent.
    if (const auto book = m.book.bookId()) m.server.readers.createNewLike(*book, Like::Super);
    m.book.superLike = 1;
    m.storage.saveData(m.book.key(book_key::superLike), 1);
    // A super like is also an ordinary like, so both marks are set to 1.
    setLike(m, 1);
    // With 3 left, a kill just before this line leaves 3 in the count although the super like was
    // already sent: the reader gains one and does not lose one.
    m.profile.superLikesCount.add(-1);

    m.pipeline.goAway(Leaving::Flash);
    showRatedPage(m, *button);
    // This timer is given no owner, so the notice does not depend on the page that is leaving.
    m.timers.after(kThanksDelay,
                   [&m] { m.notices.animate_new_announce(m.Rus("Вы повысили рейтинг этого автора!")); });
    m.profile.updateProfile();
}

}  // namespace moon
