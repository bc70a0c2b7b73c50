// Books that come from the server and go to it.
#include <utility>

#include "core/core.h"
#include "engine/book_files.h"
#include "engine/pipeline.h"
#include "engine/stories.h"
#include "script/json.h"

namespace moon {
namespace {

using Outcome = BookDownload::Outcome;

constexpr Milliseconds kGiveUpDelay = 1s;

}  // namespace

// Blank text is Empty without being parsed, and so is a parsed list with no entries. Text that is
// no table fails the emptiness test and goes on to the check for kFirstPage. No result carries a
// hold, so a caller whose reader is waiting has to fill it in.
BookDownload BookDownload::decode(Lua& lua, BookId book, std::string_view text) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return {book, Outcome::Empty};
    const Table pages = json::decode(lua, text).asTable();
    if (pages && pages.empty()) return {book, Outcome::Empty};
    if (!Pages(pages).has(kFirstPage)) return {book, Outcome::Damaged};
    return {book, Outcome::Received, pages};
}

void Stories::showLoadedBook(BookDownload download) {
    // The book was left while the download was out. Its pages are dropped, but the wait that
    // belongs to it still has to end.
    if (!isOpen(download.book)) return in_.ports.shell.lockOut(download.hold);
    const Outcome outcome = download.outcome;
    const auto show = [this, download = std::move(download)] {
        if (!loadStoryFromVar(download)) return;
        // A hard save writes every part. The whole page list has just been replaced, and a save of
        // marked parts could leave older parts in the files.
        saveStory(Save::Hard);
        in_.core.storage.saveData(book_key::last::storyName, in_.book.storyName());
        in_.pipeline.showPageNew(AskedBy::Reader,
                                 {.id = in_.book.currentPage, .zr_transition = Arrival::Instant});
        in_.ports.catalogue.getOutbooksGroup();
    };
    if (outcome == Outcome::GaveUp || outcome == Outcome::Damaged) return show();
    refreshComments(show);
}

bool Stories::loadStoryFromVar(const BookDownload& download) {
    // isOpen is asked first, so a download for another book does not use up the dontLoadNextBook
    // flag meant for this one.
    if (!isOpen(download.book) || skipsLoad()) return false;
    // This has to precede takePages: a pending save reads the pages from the open book, so after
    // the swap the old edits could no longer be written.
    checkSaveTimers();
    loadMarks();

    Lua& lua = in_.core.lua;
    if (download.outcome == Outcome::Received) {
        takePages(download.pages, Loaded::Whole);
    } else if (download.outcome == Outcome::Empty && in_.book.canEdit &&
               !in_.files.hasContent(download.book)) {
        // A new book starts with the single page kFirstPage. The hasContent test keeps this from
        // covering pages that exist only on the device; those go through refuseDownload.
        takePages(lua.list({Page::make(lua, kFirstPage, "").table()}), Loaded::Whole);
    } else {
        refuseDownload(download);
        return false;
    }
    setFromVault(false);
    return true;
}

// An author with an empty answer gets the device's copy. An author with no usable answer, and a
// reader away from the demo page, leave the load through giveUpLoading. On the demo page the book
// stays open and at most an alert appears.
void Stories::refuseDownload(const BookDownload& download) {
    if (in_.book.canEdit && download.outcome == Outcome::Empty) {
        // Written on this device and never uploaded.
        loadStoryFromHard();
        in_.ports.catalogue.getOutbooksGroup();
    } else if (in_.book.canEdit) {
        // GaveUp is left out because its user has already been told; Damaged still needs an alert.
        if (download.outcome == Outcome::Damaged) serverError({.operation = "loadExactBook"});
        giveUpLoading();
    } else if (!in_.book.isDemoPage) {
        giveUpLoading();
    } else if (download.outcome != Outcome::GaveUp && in_.ports.server.internetAvailable()) {
        // A download that got no answer says nothing of the book: the reader has been told already.
        Translator& Rus = in_.core.Rus;
        in_.core.alerts.showAlert(Rus("Ошибка"),
                                  Rus("Произошла ошибка при открытии. Квест не опубликован или повреждён. "
                                      "Приносим свои извинения."),
                                  {Rus("OK")});
    }
}

void Stories::refreshComments(Callback then) {
    if (!in_.book.isOpen()) return;
    const auto take = [this, book = in_.book.lifetime(), then = std::move(then)](const Table& comments) {
        // The storage key below uses the story name at the time of the answer, so without this
        // check the comments of a book that was left could be stored under another book's key.
        if (book.gone()) return;
        in_.book.comments = comments ? comments : in_.core.lua.newTable();
        if (comments) in_.core.storage.saveJson(book_key::comments(in_.book.storyName()), comments);
        if (then) then();
    };
    in_.ports.server.loadComments(*in_.book.bookId(), take);
}

void Stories::saveStoryToServer(std::function<void(UploadResult)> done, BusyHold callersHold) {
    port::Shell& shell = in_.ports.shell;
    // A book that is no longer written, as after a question that waited while the author left it, is
    // not uploaded, but the caller's wait ends.
    if (!in_.book.canEdit) return shell.lockOut(callersHold);
    // Only a wholly loaded book is uploaded. Unlike the exit above, this one reports to done,
    // after ending the caller's wait.
    if (in_.book.loaded() != Loaded::Whole) {
        shell.lockOut(callersHold);
        if (done) done(UploadResult::GaveUp);
        return;
    }

    const BusyHold hold = callersHold ? callersHold : shell.isntLocked();
    // The story name and the state are taken now, not when the answer comes: by then the author
    // may have chosen another state or left the book, and in_.book would describe something else.
    const auto finish = [this, &shell, hold, book = in_.book.storyName(), opened = in_.book.lifetime(),
                         sent = in_.book.stateToUpload(), genre = in_.core.profile.currentEditGenre(),
                         done = std::move(done)](UploadResult result) {
        if (result == UploadResult::Saved) {
            // The captured name lets the delivered cover be cleared even when the book has been
            // closed. takeDeliveredState writes into the open book and therefore needs the same
            // opening.
            in_.core.storage.deleteFileAndBackup(book + book_key::coverToUpload);
            if (!opened.gone()) takeDeliveredState(sent, genre);
        }
        // The lock is freed before done runs, so done can take it for an operation of its own.
        shell.lockOut(hold);
        if (done) done(result);
    };
    checkSaveTimers();
    takeWaitingGenre();
    // A login or a download of the book's entry since may have put the server's old cover in its place.
    if (const auto cover = in_.core.storage.loadData(in_.book.key(book_key::coverToUpload)))
        in_.core.profile.cover.set(*cover);
    in_.core.storage.saveData(in_.book.key(book_key::cover), in_.core.profile.cover().value_or(""));
    in_.ports.server.updateExactBook(in_.book, hold, finish);
}

void Stories::chooseState(BookState state) {
    OpenBook& book = in_.book;
    Storage& storage = in_.core.storage;
    // The menu names the state that the server has; this one waits until an upload delivers it.
    book.waitingState = state == book.state ? std::nullopt : std::optional(state);
    storage.saveData(book.key(book_key::stateToUpload), static_cast<int>(state));
    if (const auto genre = in_.core.profile.currentEditGenre())
        storage.saveData(book.key(book_key::genreToUpload), *genre);
}

void Stories::chooseGenre(std::string_view genre) {
    in_.core.profile.currentEditGenre.set(genre);
    in_.core.profile.updateProfile();
    if (in_.book.isOpen()) in_.core.storage.saveData(in_.book.key(book_key::genreToUpload), genre);
}

std::optional<std::string> Stories::authorsGenre() const {
    Storage& storage = in_.core.storage;
    if (auto waiting = storage.loadData(in_.book.key(book_key::genreToUpload))) return waiting;
    return storage.loadData(in_.book.key(book_key::genre));
}

void Stories::loadWaitingState() {
    const auto stored = in_.core.storage.loadData(in_.book.key(book_key::stateToUpload));
    // Cleared first, so a book with nothing stored does not inherit the waiting state of the one
    // before.
    in_.book.waitingState.reset();
    if (stored) in_.book.waitingState = toBookState(Value(stored));
    takeWaitingGenre();
}

void Stories::takeWaitingGenre() {
    // A login replaces the profile, and the genre in it, with the server's copy.
    if (const auto genre = in_.core.storage.loadData(in_.book.key(book_key::genreToUpload)))
        in_.core.profile.currentEditGenre.set(*genre);
}

void Stories::takeDeliveredState(BookState delivered, const std::optional<std::string>& genre) {
    OpenBook& book = in_.book;
    Storage& storage = in_.core.storage;
    book.stateDelivered(delivered);
    storage.saveData(book.key(book_key::state), static_cast<int>(delivered));
    // A choice made while the upload was out, or a check's withdrawal, waits for the next one.
    const std::string waiting = book.key(book_key::stateToUpload);
    const auto stillWaiting = storage.loadData(waiting);
    // Compared with what was sent: if state A went out and the author picked B meanwhile, storage
    // holds B, so the key stays and B keeps waiting. If it still holds A, the choice is delivered
    // and the key is deleted.
    if (stillWaiting && toBookState(Value(stillWaiting)) != delivered) {
        book.waitingState = toBookState(Value(stillWaiting));
    } else {
        storage.deleteFileAndBackup(waiting);
    }
    if (genre) {
        storage.saveData(book.key(book_key::genre), *genre);
        if (storage.loadData(book.key(book_key::genreToUpload)) == genre)
            storage.deleteFileAndBackup(book.key(book_key::genreToUpload));
    }
    // The state row names the state that the server has.
    in_.ports.sideMenus.redrawLeftMenu();
}

void Stories::serverError(const ServerFailure& failure, Callback done) {
    Translator& Rus = in_.core.Rus;
    NativeAlerts& alerts = in_.core.alerts;

    std::vector<AlertButton> buttons{
        Rus("OK"), {Rus("Диагностика"), [&shell = in_.ports.shell] { shell.networkDiagWindow(); }}};
    if (failure.reply) {
        const std::string title =
            Rus("Ответ сервера") + (failure.operation ? Rus(" на ошибку ") + *failure.operation : "");
        // The button may be pressed after this call has returned, so it owns copies of the title
        // and the reply instead of referring to failure.
        buttons.emplace_back(Rus("Посмотреть ответ сервера"),
                             [&alerts, title, reply = *failure.reply, ok = Rus("Ок")] {
                                 alerts.showAlert(title, reply, {ok});
                             });
    }
    const std::string message = failure.blockedByOperator
                                    ? Rus("Кажется, ваш оператор блокирует доступ к серверу. Проверьте, "
                                          "пополнен ли ваш счёт Интернета и попробуйте еще раз.")
                                    : Rus("Сервер не ответил. Пожалуйста, попробуйте ещё раз");
    // The blank stands apart: the word's translation is shared with the plain header.
    alerts.showAlert(Rus("Ошибка") + " " + failure.operation.value_or(" -"), message, std::move(buttons));

    in_.ports.server.markServerNotAvailable();
    // The lock is freed without waiting for the alert to be answered. The timer for done is tied
    // to this object's lifetime_, not to the open book's, so leaving the book does not cancel it.
    in_.ports.shell.lockOut(failure.hold);
    if (done) in_.core.platform.timers.after(kGiveUpDelay, lifetime_, std::move(done));
}

}  // namespace moon
