#include "authoring/leaving.h"

#include "core/core.h"
#include "core/ls.h"
#include "core/main.h"
#include "engine/engine.h"
#include "online/catalogue/catalogue.h"
#include "shell/busy_lock.h"
#include "shell/menus/left_menu.h"

namespace moon {
namespace {

enum class Via { BackKey, Home };

void markAsLeft(Main& m) {
    m.variables.setGlobal(sysvar::userInQuest, 0);
}

void revealKeptCatalogue(Main& m, BusyHold hold) {
    // Its pages may still be on their way, whatever the page on show was drawn as: a preview is
    // shown again as a plain page when the text size or night mode changes.
    if (m.book.loaded() != Loaded::Whole) m.stories.dontLoadNextBook = true;
    m.back.install([&m] { m.catalogue.show_books_back_func(); });
    m.side_menu.applyLayout(m.profile.currentGenre() ? MenuLayout::ShowMoreBooks : MenuLayout::ShowBestBooks);
    m.pipeline.goAway(Leaving::Close);
    m.busy.lockOut(hold);
}

/// The screen that follows releases the busy lock; the kept catalogue frees the leaving's take.
void leaveForCatalogue(Main& m, Via via, BusyHold hold) {
    if (m.catalogue.lastAllBooksCommand == ListCommand::MyBooks) {
        m.catalogue.showMyBooks(hold);
    } else if (m.catalogue.booksGroup) {
        return revealKeptCatalogue(m, hold);
    } else if (via == Via::Home && m.profile.currentGenre()) {
        m.catalogue.showGenreBooks(hold);
    } else {
        m.catalogue.showAllBooks(hold);
    }
    m.pipeline.goAway();
}

/// The book's work stops even when the list comes after the page has gone, so that nothing of the
/// book, its right menu included, lives on under the list.
void uploadAndLeave(Main& m) {
    markAsLeft(m);
    const BusyHold hold = m.busy.isntLocked();
    if (!hold) return;
    stopBookWork(m);
    m.pipeline.goAway();
    m.stories.saveStoryToServer(
        [&m](UploadResult result) {
            if (result == UploadResult::GaveUp) return m.pipeline.showPage(AskedBy::Reader, kFirstPage);
            m.catalogue.showMyBooks();
        },
        hold);
}

void leaveWithoutUpload(Main& m, Via via) {
    markAsLeft(m);
    if (via == Via::Home) m.stories.saveStory();
    const BusyHold hold = m.busy.isntLocked();
    if (!hold) return;
    stopBookWork(m);
    m.catalogue.showMyBooks(hold);
    m.pipeline.goAway();
}

void askAuthor(Main& m, Via via) {
    askToUpload(m,
                {.upload = [&m] { uploadAndLeave(m); }, .skip = [&m, via] { leaveWithoutUpload(m, via); }});
}

void showPreviousPage(Main& m) {
    m.pipeline.startChange(AskedBy::Reader, [&m] {
        const auto previous = m.history.at(m.history.size() - 1);
        m.pipeline.showPage(AskedBy::Reader, previous, previous, Arrival::Instant);
        // The visit just recorded and the page that was left.
        m.history.pop();
        m.history.pop();
        m.progress.savePagesStack();
    });
}

}  // namespace

void stopBookWork(Main& m) {
    m.pipeline.dropBooksChanges();
    m.progress.stopEffects();
    m.visits.cancelGlobalTimer();
    markAsLeft(m);
}

void askToUpload(Main& m, const UploadChoices& choices) {
    m.alerts.showAlert(m.Rus(ls::dosave), m.Rus(ls::save_on_exit),
                       {{m.Rus(ls::save_on_exit_yes), choices.upload},
                        {m.Rus(ls::save_on_exit_no), choices.skip},
                        {m.Rus(ls::save_on_exit_cancel)}});
}

void jumpToFirstPage(Main& m) {
    // A page that comes in first would note that its calculations have to run again.
    m.pipeline.startChange(AskedBy::Reader, [&m] {
        m.storage.saveData(m.book.key(book_key::lastCalcSaved), 1);
        m.pipeline.showPage(AskedBy::Reader, kFirstPage, kFirstPage, Arrival::Instant);
    });
}

void stepBack(Main& m) {
    if (m.pipeline.readersChangeUnderWay()) return;
    m.stories.checkSaveTimers();
    const bool onFirstPage = m.book.currentPage.value_or(kFirstPage) == kFirstPage;
    if (m.book.canEdit) return onFirstPage ? askAuthor(m, Via::BackKey) : showPreviousPage(m);

    m.run.FIRSTLAUNCH = false;
    if (!onFirstPage || m.edition.SINGLE_BOOK_MODE) return jumpToFirstPage(m);
    const BusyHold hold = m.busy.isntLocked();
    if (!hold) return;
    stopBookWork(m);
    leaveForCatalogue(m, Via::BackKey, hold);
}

void goHome(Main& m) {
    if (m.pipeline.readersChangeUnderWay()) return;
    stopBookWork(m);
    m.stories.checkSaveTimers();
    if (m.book.canEdit) return askAuthor(m, Via::Home);

    m.run.FIRSTLAUNCH = false;
    if (const BusyHold hold = m.busy.isntLocked()) leaveForCatalogue(m, Via::Home, hold);
}

}  // namespace moon
