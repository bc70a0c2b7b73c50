/*
 * Builds the rows that act on the open book: moving within it, closing, updating, resetting and
 * hiding it. Losing something takes a confirmation: one for an update or a hidden book, two for a
 * full reset. The reset runs from `askToReset` through `askAgainToReset` to `resetEverything`,
 * which sends the page away, wipes the progress and then shows the first page. Book ids are looked
 * up at the moment of the action, and without an open book nothing happens.
 */
#include <algorithm>

#include "authoring/leaving.h"
#include "authoring/top_controls.h"
#include "core/profile.h"
#include "core/storage.h"
#include "core/ui/dialogs.h"
#include "engine/pipeline.h"
#include "engine/progress.h"
#include "online/catalogue/catalogue.h"
#include "online/catalogue/launcher.h"
#include "online/server/server_client.h"
#include "presentation/page/page_screen.h"
#include "shell/menus/rows/common.h"
#include "shell/support/emergency_help.h"

namespace moon::rows {
namespace {

/// The page has left by then.
constexpr Milliseconds kResetDelay = 500ms;
constexpr Milliseconds kScrollTime = 300ms;

// Used with the progress kept, from the first reset dialog, and with the progress wiped, at the
// end of `resetEverything`.
void showFirstPage(Main& m) {
    m.pipeline.showPageNew(AskedBy::Reader, {.id = kFirstPage, .zr_transition = Arrival::Rect});
}

/// The reader has confirmed it twice: it waits for a page change under way, and no latch refuses it.
void resetEverything(Main& m) {
    m.pipeline.startChange(AskedBy::Reader, [&m] {
        m.pipeline.goAway();
        m.pipeline.lockAuthorCabinet = true;
        m.pipeline.continueChangeAfter(AskedBy::Reader, kResetDelay, [&m] {
            // The wipe comes before the first page is asked for, so that page starts from the
            // emptied progress.
            m.progress.restart(Restart::WholeProgress);
            showFirstPage(m);
        });
    });
}

void askAgainToReset(Main& m) {
    m.dialogs.showMessage(
        {.header = m.Rus("Сброс прогресса"),
         .text = m.Rus("Изменения необратимы. Вы точно уверены?"),
         .answers = {{.text = m.Rus("Сбросить прогресс"), .afterClose = [&m] { resetEverything(m); }},
                     {m.Rus("Отмена")}}});
}

// Of the three answers, the first keeps the progress, the second leads to another question and the
// last only closes the dialog. Nothing is wiped from here directly.
void askToReset(Main& m) {
    m.dialogs.showMessage(
        {.header = m.Rus("Сброс прогресса"),
         .text =
             m.Rus("ВНИМАНИЕ! Эта кнопка сбросит ВЕСЬ Ваш прогресс в этом квесте, включая все достижения "
                   "и авторские сохранения. Если Вы не уверены, что вам это нужно, воспользуйтесь кнопкой "
                   "\"Начать заново\" на первой странице квеста."),
         .answers = {{.text = m.Rus("Перейти на первую страницу."), .afterClose = [&m] { showFirstPage(m); }},
                     {.text = m.Rus("Я хочу сбросить прогресс полностью."),
                      .afterClose = [&m] { askAgainToReset(m); }},
                     {m.Rus("Отмена")}}});
}

void dislikeAndHide(Main& m) {
    // Taken once at the start, before the book's work is stopped and the page goes away, so the
    // steps below all concern the same book.
    const auto book = m.book.bookId();
    if (!book) return;
    m.book.like = -1;
    m.storage.saveData(m.book.key(book_key::like), m.book.like);
    const std::string dislikes = m.book.key(book_key::dislikes);
    // A book without a stored count starts at 0 and gets 1; a stored 2 becomes 3.
    m.storage.saveData(dislikes, m.storage.loadNumber(dislikes).value_or(0) + 1);
    m.server.readers.createNewDisLike(*book);
    m.profile.hideBook(*book);

    // The shelves may come after the page has gone, and must not find the book's work still going.
    stopBookWork(m);
    m.pipeline.goAway();
    // The genre in the profile decides which shelf follows. `bestBooksRow` clears it, so after
    // that row the reader returns to all books.
    if (m.profile.currentGenre()) {
        m.catalogue.showGenreBooks();
    } else {
        m.catalogue.showAllBooks();
    }
}

}  // namespace

MenuRows homeButtonFunction(Main& m) {
    // No row on the first page, as it would lead where the reader already is.
    if (m.book.currentPage == kFirstPage) return {};
    return {command(m, "Первая страница", "comment-md.png", [&m] { jumpToFirstPage(m); })};
}

// Shares its action with the top controls, so both ways of closing a quest stay alike. The
// `homeButtonFunction` called here is theirs, not the one above, which goes to the first page.
MenuRows closeButtonFunction(Main& m) {
    return {command(m, "Закрыть квест", "cross-md.png", [&m] { m.topControls.homeButtonFunction(); })};
}

MenuRows updateStory(Main& m) {
    return {command(m, "Обновить квест", "cloud-md.png", [&m] {
        confirm(m, "Обновление квеста", m.Rus("Вы уверены, что хотите загрузить свежую версию квеста?"),
                [&m] {
                    // The id is read only after "Да", so the update concerns the book open at that
                    // moment.
                    if (const auto book = m.book.bookId()) m.launcher.loadExactQuestWithoutInfo(*book);
                });
    })};
}

MenuRows resetProgress(Main& m) {
    return {command(m, "Сбросить прогресс", "trash-md.png", [&m] { askToReset(m); })};
}

MenuRows emergencyCall(Main& m) {
    return {command(m, "Экстренная помощь", "question-md.png", [&m] { m.emergency.emergencyDialog(); })};
}

MenuRows firstLaunchCircleButton(Main& m) {
    return {circle("copy-md.png", [&m] { m.side_menu.show(); })};
}

MenuRows GoDownCircleButton(Main& m) {
    MenuRow row = circle("next-md.png", [&m] {
        // The view is fetched at the tap, so the button scrolls the page shown then.
        const ScrollView& text = m.page.view().scrollView;
        Point position = text.contentPosition();
        // Moves on by three quarters of the shorter side: with 1920 and 1080 that is 810. The
        // content moves up, hence the minus, and `clamped` below keeps the last step within the
        // text.
        position.y -= 0.75 * std::min(m.screen.sh, m.screen.real_sw);
        text.scrollTo({.y = text.clamped(position).y, .time = kScrollTime});
    });
    // The picture also used by `quickBookCircleButton`, given a quarter turn.
    row.icon_rotation = 90;
    return {row};
}

MenuRows hideQuest(Main& m) {
    return {command(m, "Скрыть квест", "hide-md.png", [&m] {
        m.dialogs.showMessage(
            {.header = m.Rus("Скрыть квест"),
             .text = m.Rus("Если квест вам не понравился, вы можете его скрыть. Больше вы его не увидите."),
             .answers = {{.text = m.Rus("Скрыть квест"), .afterClose = [&m] { dislikeAndHide(m); }},
                         {m.Rus("Отмена")}}});
    })};
}

}  // namespace moon::rows
