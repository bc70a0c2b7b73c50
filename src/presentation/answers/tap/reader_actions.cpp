/*
 * Acts on the entries that the app adds for a reader: starting over, continuing, downloading and
 * moving to other books. Actions inside the book end in a request to the pipeline for a page, and
 * a restart does so only after a confirmation. Actions that leave the book hand over to the
 * launcher, and followBookLink resets the main menu and the open book's state before that.
 */
#include "presentation/answers/tap/reader_actions.h"

#include "core/core.h"
#include "core/main.h"
#include "engine/engine.h"
#include "online/catalogue/catalogue.h"
#include "online/catalogue/launcher.h"
#include "presentation/answers/button/press_animation.h"
#include "presentation/answers/tap/answer_route.h"
#include "shell/main_menu.h"
#include "shell/menus/right_menu.h"

namespace moon {

void goToStart(Main& m) {
    m.sounds.disposeAllMusic();
    m.right_side_menu.reset();
    m.pipeline.showPageNew(AskedBy::Reader, {.id = kFirstPage});
}

void continueReading(Main& m) {
    m.operators.reloadFunctions();
    // A stored 1 means that the effects of the last page are already in the saved variables, and
    // noCalc then keeps them from being applied twice. With no stored value the comparison is
    // false and the page is calculated.
    const bool calculatedAlready = m.storage.loadNumber(m.book.key(book_key::lastCalcSaved)) == 1;
    m.pipeline.showPageNew(
        AskedBy::Reader,
        {.id = m.history.top(), .zr_transition = Arrival::Rect, .noCalc = calculatedAlready});
}

void askToRestart(Main& m) {
    const auto restart = [&m] {
        leaveAndRestart(m, Restart::FromBeginning,
                        {.id = kFirstPage, .previous_id = kFirstPage, .zr_transition = Arrival::Standard});
    };
    m.alerts.showAlert(m.Rus("Сбросить прогресс"),
                       m.Rus("Вы хотите сбросить свой прогресс и начать с начала. Уверены?"),
                       {{m.Rus("OK"), whileBookIsOpen(m, restart)}, m.Rus("Отмена")});
}

void startDownload(Main& m, const SharedButton& button) {
    const DownloadOffer& offer = button->draw->list.download;
    // A content list means that the download serves the current page. Without one it serves the
    // book, and the end of the download leads to page 1.
    const bool forPage = offer.contentList.has_value();
    const bool keepsPlate =
        forPage || m.edition.SINGLE_BOOK_MODE || m.balance.isQuestMonetized(m.book.bookId());

    // This runs for every progress report. At 40 percent a button that keeps its plate shows "Идет
    // загрузка" with "(40% готово)" on a second line, and a button without a plate shows both on
    // one line.
    const auto showProgress = [&m, button, forPage, keepsPlate](int percent) {
        button->plate.setAlpha(keepsPlate ? 1 : 0);
        button->setCaption(m.Rus("Идет загрузка") + (keepsPlate ? "\n(" : " (") + std::to_string(percent) +
                           m.Rus("% готово)"));
        // Reports below 100 only update the button, and the page is asked for once the download is
        // complete.
        if (percent < 100) return;
        m.pipeline.showPageNew(AskedBy::Reader, {.id = forPage ? m.book.currentPage : kFirstPage,
                                                 .zr_transition = Arrival::Instant,
                                                 .dontCheckLoadPicturesOrSounds = true});
    };
    m.downloads.downloadAllImagesOrSoundsFromCurrentPages({.listener = showProgress,
                                                           .downloadList = offer.contentList,
                                                           .downloadImages = offer.images,
                                                           .downloadSounds = offer.sounds});
}

void showOtherBooks(Main& m, const SharedButton& button) {
    // The id is stored in the catalogue and kept here by one assignment. It overwrites the
    // catalogue's earlier value even when the open book has no id and the function returns.
    const auto book = m.catalogue.previosBookId = m.book.bookId();
    if (!book) return;
    m.launcher.loadOtherBooksFromAuthorOfThisOne(*book);
    m.pipeline.goAway();
    pressButtonMd(m, button);
}

void followBookLink(Main& m, const SharedButton& button) {
    const auto target = toBookId(button->answer().get(field::targetbookid));
    // An answer whose field holds no usable book id does nothing at all, not even the press.
    if (!target) return;
    pressButtonMd(m, button);
    m.stories.checkSaveTimers();
    m.pipeline.goAway();
    // The rest waits for the menu's reset. The target is copied into the callback, which holds no
    // button, because the page it stood on has been sent away.
    m.mainMenu.resetAll([&m, target = *target] {
        m.book.currentPage = kFirstPage;
        m.book.tab = 0;
        // Edit rights belong to the book being left. They are cleared in memory and in storage
        // before the next book loads, so that it does not open in edit mode.
        m.book.canEdit = false;
        m.storage.saveData(book_key::last::canEdit, 0);
        m.catalogue.lastAllBooksCommand = ListCommand::BestOnly;
        m.profile.updateProfile();
        m.launcher.loadExactQuestWithoutInfo(target);
    });
}

}  // namespace moon
