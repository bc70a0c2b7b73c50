/*
 * Opens a book and decides where its pages come from. A catalogue launch shows the preview first,
 * then passes through two delayed steps: one writes the entry to storage, the next gathers facts
 * and lets chooseSource pick between vault, device, server or a question to the author. Opening by
 * number skips the preview and downloads first, under a lock hold of its own. The launch steps
 * share one timer, nextStep_, and hold_, which has to be set before a loading method runs because
 * those methods release it.
 */
#include "online/catalogue/launcher.h"

#include "core/core.h"
#include "core/main.h"
#include "economy/collection.h"
#include "economy/notices.h"
#include "engine/engine.h"
#include "online/catalogue/catalogue.h"
#include "online/server/server_client.h"
#include "script/tables.h"
#include "shell/busy_lock.h"
#include "shell/main_menu.h"

namespace moon {
namespace {

constexpr Milliseconds kChoiceDelay = 100ms;
constexpr Milliseconds kBookRequestDelay = 1000ms;
/// Copies of one size differ when an edit kept the size, and that edit is on the device: the
/// advice is to keep it.
constexpr std::string_view kOtherPagesOfOneSize =
    "Версия Вашего квеста на сервере отличается от версии на устройстве, хотя по объёму они равны. "
    "На сервере: ";

}  // namespace

// The book has to be opened first, since the fields and storage keys written below belong to the
// open book. The entry is copied into the delayed steps because the request is only a reference
// and may be gone when they run. With the default delay the source is chosen about 1100 ms after
// the launch: 1000 ms for the preview and 100 ms for kChoiceDelay.
void Launcher::launchBook(const LaunchRequest& request) {
    const CatalogueEntry& entry = request.v;
    hold_ = m.busy.holder();
    m.stories.openBook(entry.id);
    m.book.canEdit = request.editing;
    m.book.name = entry.name;
    m.book.state = entry.state;
    m.book.likes = Value(entry.likes).toText();
    m.profile.curentBookAuthorId.set(entry.curentBookAuthorId);
    m.profile.cover.set(entry.cover);
    if (entry.genre) m.storage.saveData(m.book.key(book_key::genre), entry.genre);
    // Zero stays in storage until storeEntry writes the book's own count over it.
    m.storage.saveData(m.book.key(book_key::storyViews), 0);
    m.server.readers.incrementStoryViews(entry.id);
    m.server.readers.getStoryViews(entry.id);

    m.stories.loadPreview(entry.first_page);
    if (entry.first_page) {
        m.pipeline.showPageNew(
            AskedBy::Reader, {.id = kFirstPage, .zr_transition = request.zr_transition, .isDemoPage = true});
    }
    continueLaunch(request.delayBeforeStartLoading, [this, entry] {
        storeEntry(entry);
        // The facts are gathered inside this second step, so the choice rests on the server's
        // state and the collection as they are then, not as they were at launch.
        continueLaunch(kChoiceDelay, [this, length = entry.len] { load(factsOfOpenBook(length)); });
    });
}

// Holds one pending step at a time: a new launch cancels the step of an earlier one, and the timer
// is bound to the open book's lifetime. The first launch step calls this again from within its own
// timer to queue the second.
void Launcher::continueLaunch(Milliseconds delay, Callback step) {
    nextStep_.cancel();
    nextStep_ = m.timers.after(delay, m.book.lifetime(), [this, step = std::move(step)] {
        // Read when the timer fires, not when it is set. If the flag is up by then, the step is
        // dropped, and with it the rest of the launch, because the second step is queued only by
        // the first.
        const bool previewLeft = m.stories.dontLoadNextBook;
        if (!previewLeft) step();
    });
}

void Launcher::storeEntry(const CatalogueEntry& entry) {
    const auto store = [this](KeySuffix suffix, const Value& value) {
        m.storage.saveData(m.book.key(suffix), value);
    };
    m.server.readers.getStoryViews(entry.id);
    store(book_key::storyViews, m.book.storyViews);

    m.storage.saveData(book_key::last::storyName, m.book.storyName());
    // An empty text would read as a damaged file.
    store(book_key::name, entry.name.empty() ? Value() : Value(entry.name));
    store(book_key::state, static_cast<int>(entry.state));
    store(book_key::bookId, entry.id);
    store(book_key::len, entry.len);
    store(book_key::cover, entry.cover.value_or(""));
    // In author mode the stored likes and dislikes are left as they are.
    if (!m.book.canEdit) {
        store(book_key::likes, entry.likes);
        store(book_key::dislikes, entry.dislikes);
    }

    // The preview's calculations are forgotten: the book's own first page will make them again.
    m.progress.loadReadingState();
    m.progress.loadPosition();
    // A missing position and page 0 both become the first page. This has to come after
    // loadPosition, which it corrects, and before the store below, which writes the result back.
    if (m.book.currentPage.value_or(0) == 0) m.book.currentPage = kFirstPage;
    store(book_key::currentPage, m.book.currentPage);
    store(book_key::tab, m.book.tab);

    m.profile.currentEditGenre.set(m.book.canEdit ? m.stories.authorsGenre() : std::nullopt);
    if (entry.freeviews) m.profile.freeviews.set(entry.freeviews);
    m.profile.updateProfile();
}

// Requires an open book, since its id is dereferenced here. The server's length is passed in
// because its origin differs: a launch takes it from the entry, an opening by number from storage.
LaunchFacts Launcher::factsOfOpenBook(std::optional<int> serverLength) const {
    const BookId book = *m.book.bookId();
    return {.serverLength = serverLength,
            .deviceLength = m.bookFiles.storedLength(book),
            .editing = m.book.canEdit,
            .fromOwnList = m.catalogue.lastAllBooksCommand == ListCommand::MyBooks,
            .ownBook = m.profile.isOwnBook(book),
            .shipped = m.bestList.isBookFromBest(book),
            .inCollection = m.collection.checkBuy(),
            .serverDown = m.server.serverNotAvailable};
}

// The two ways of asking an author differ in time. AskAuthor puts the question before any
// download, while Server in author mode downloads first and asks only if the pages turn out to
// differ.
void Launcher::load(const LaunchFacts& facts) {
    switch (chooseSource(facts)) {
        case BookSource::Vault: return loadFromVault();
        case BookSource::Device: return loadFromDevice();
        case BookSource::DeviceInstead: return loadFromDeviceInstead();
        case BookSource::AskAuthor: return askWhichCopy(facts, [this] { loadFromServer(); });
        case BookSource::Server: return facts.editing ? loadFromServerAsking(facts) : loadFromServer();
        case BookSource::TapToLoad: return offerToLoad();
    }
}

void Launcher::loadFromVault() {
    m.stories.loadStoryFromVault();
    m.busy.lockOut(hold_);
    if (!m.server.serverNotAvailable) m.stories.refreshComments();
}

// With the server down the pages load at once. Otherwise the load is handed to refreshComments,
// and the busy lock stays held until that runs it.
void Launcher::loadFromDevice() {
    const auto load = [this] {
        m.stories.loadStoryFromHard();
        m.busy.lockOut(hold_);
    };
    m.server.serverNotAvailable ? load() : m.stories.refreshComments(load);
}

// The notice depends on isOpen straight after the load, so it fits the case where
// serverNotAvailable is set and loadFromDevice runs the load directly.
void Launcher::loadFromDeviceInstead() {
    loadFromDevice();
    m.notices.animate_new_announce(m.book.isOpen()
                                       ? m.Rus("Сервер недоступен, книга загружена из памяти")
                                       : m.Rus("Сервер не ответил. Пожалуйста, попробуйте ещё раз"));
}

void Launcher::loadFromServer() {
    m.server.books.loadExactBook(*m.book.bookId(), [this](BookDownload download) {
        if (hasNothingToRead(download)) return refuseToRead();
        // Left waiting, it would say "loading" with nothing on its way and no way to ask again.
        const bool previewFails = download.outcome != BookDownload::Outcome::Received && !m.book.canEdit &&
                                  m.book.isDemoPage && m.book.loaded() == Loaded::Preview;
        // previewFails is worked out before this line because the download is moved away here, and
        // because showing it may change what the book counts as loaded.
        m.stories.showLoadedBook(std::move(download));
        if (previewFails) offerToLoad();
    });
}

// Comparing the ids leaves out a late answer for a book that is no longer the open one. The last
// condition makes sure there is a list to return to, as refuseToRead brings it back into view.
bool Launcher::hasNothingToRead(const BookDownload& download) const {
    // Without a preview the reader is still looking at the list, which is the place to say why.
    return download.outcome == BookDownload::Outcome::Empty && !m.book.canEdit &&
           m.book.bookId() == download.book && !m.stories.dontLoadNextBook && !m.book.isDemoPage &&
           m.catalogue.booksGroup;
}

void Launcher::refuseToRead() {
    const bool ownList = m.catalogue.lastAllBooksCommand == ListCommand::MyBooks;
    m.stories.closeBook();
    // storeEntry recorded this book as the last one, so the record is replaced now that the book
    // is refused.
    m.storage.saveData(book_key::last::storyName, "");
    m.busy.lockOut(hold_);
    // The list was fading out under the book.
    m.transitions.cancel(m.catalogue.booksGroup);
    // Has to follow the cancel: a fade still running would go on changing the alpha set here.
    m.catalogue.booksGroup.setAlpha(1);
    m.alerts.showAlert(m.Rus("Внимание"),
                       ownList ? m.Rus("В этой книге ещё нет ни одной страницы. Чтобы начать её писать, "
                                       "нажмите на карандаш.")
                               : m.Rus("Произошла ошибка при открытии. Квест не опубликован или повреждён. "
                                       "Приносим свои извинения."),
                       {m.Rus("OK")});
}

// The answer callback keeps its own copy of the download, since the author may choose long after
// this function has returned. The lengths in the question are those gathered before the download.
void Launcher::loadFromServerAsking(const LaunchFacts& facts) {
    m.server.books.loadExactBook(*m.book.bookId(), [this, facts](BookDownload download) {
        if (!replacesOtherPages(download)) return m.stories.showLoadedBook(std::move(download));
        askWhichCopy(facts, [this, download] { m.stories.showLoadedBook(download); });
    });
}

// False means only that there is no need to ask. That covers a download without pages received,
// one for another book, and a device copy that cannot be read.
bool Launcher::replacesOtherPages(const BookDownload& download) const {
    if (download.outcome != BookDownload::Outcome::Received || m.book.bookId() != download.book) return false;
    // A copy that cannot be read holds nothing to keep.
    const Pages stored = m.bookFiles.readStored(download.book);
    // The copies count as the same only when compare succeeds in both directions; success in one
    // is not enough.
    return stored && !(table::compare(stored.table(), download.pages) &&
                       table::compare(download.pages, stored.table()));
}

// A book without a first page gets a placeholder with a single answer, so that the page shown
// below exists.
void Launcher::offerToLoad() {
    if (!m.book.pages().has(kFirstPage)) {
        const Page placeholder = Page::make(m.lua, kFirstPage, m.Rus("Текст не был загружен"));
        placeholder.editAnswers().append(m.lua.record({{field::id, kFirstPage}, {field::text, ""}}));
        m.stories.loadPreview(placeholder.table());
    }
    m.pipeline.showPageNew(AskedBy::Reader,
                           {.id = kFirstPage, .zr_transition = Arrival::Instant, .isNewDemoPage = true});
}

// Words the question by size and suggests the larger copy, or the device's on a tie. With 1200
// bytes on the server and 1500 on the device it says "меньше" and suggests the device; with the
// numbers swapped it says "больше" and suggests the server. At 1500 each it says that the pages
// differ and suggests the device.
void Launcher::askWhichCopy(const LaunchFacts& facts, const Callback& takeServerCopy) {
    const int server = LaunchFacts::counted(facts.serverLength);
    const int device = LaunchFacts::counted(facts.deviceLength);
    const std::string fromServer = m.Rus("С сервера");
    const std::string fromDevice = m.Rus("С устройства");
    const std::string comparison = server == device
                                       ? m.Rus(kOtherPagesOfOneSize)
                                       : m.Rus("Версия Вашего квеста на сервере ") +
                                             (server < device ? m.Rus("меньше") : m.Rus("больше")) +
                                             m.Rus(" по объёму, чем версия на устройстве. На сервере: ");
    const std::string message =
        comparison + std::to_string(server) + m.Rus(" байт, на устройстве: ") + std::to_string(device) +
        m.Rus(" байт. Какую версию вы хотите загрузить?\n\n(Если вы не уверены, выбирайте '") +
        (server <= device ? fromDevice : fromServer) + "')";

    // Binds a button's action to the lifetime of the book open now, so that an answer is not
    // applied to a book opened later.
    const auto choice = [this](Callback load, std::string toast) {
        return unlessGone(m.book.lifetime(), [this, load = std::move(load), toast = std::move(toast)] {
            load();
            m.notices.animate_new_announce(toast);
        });
    };
    const auto cancel = [this] {
        if (!m.busy.isntLocked()) return;
        m.pipeline.goAway();
        m.account.loggedIn() ? m.catalogue.showMyBooks() : m.mainMenu.showMainMenu();
    };
    m.alerts.showAlert(m.Rus("Внимание"), message,
                       {{fromServer, choice(takeServerCopy, m.Rus("Квест загружается из Интернета"))},
                        {fromDevice, choice([this] { loadFromDevice(); }, m.Rus("Квест загружен из памяти"))},
                        {m.Rus("Отмена"), cancel}},
                       cancel);
}

// There is no catalogue entry here, so the name and state come from storage. The user's own book
// still goes to the server when the device has no content for it.
void Launcher::reopen(BookId book) {
    hold_ = m.busy.holder();
    m.pipeline.lockAuthorCabinet = true;
    m.stories.openBook(book);
    m.book.name = m.storage.loadData(m.book.key(book_key::name)).value_or("");
    m.book.state = toBookState(Value(m.storage.loadData(m.book.key(book_key::state))));
    m.profile.isOwnBook(book) && m.bookFiles.hasContent(book) ? loadFromDevice() : loadFromServer();
}

// The delayed request does not use nextStep_, so continueLaunch cannot cancel it; it is tied to
// the book's lifetime alone.
void Launcher::loadPreviewedBook() {
    if (!m.book.bookId()) return;
    hold_ = m.busy.holder();
    m.pipeline.showPageNew(AskedBy::Reader,
                           {.id = kFirstPage, .zr_transition = Arrival::Instant, .isDemoPage = true});
    m.pipeline.lockAuthorCabinet = true;
    m.timers.after(kBookRequestDelay, m.book.lifetime(), [this] { loadFromServer(); });
}

void Launcher::loadOtherBooksFromAuthorOfThisOne(BookId book) {
    // The shelves that follow take over from whatever waited.
    m.server.lists.loadAuthorsBooks(book, [this](const auto& answer) { m.catalogue.showBooks(answer); });
}

// Does nothing when the busy lock is already taken. The hold is carried by value through the
// callbacks rather than kept in hold_: a failure releases exactly this take, and a success passes
// it on inside the download.
void Launcher::loadExactQuestWithoutInfo(BookId book) {
    const BusyHold hold = m.busy.isntLocked();
    if (!hold) return;
    m.pipeline.lockAuthorCabinet = true;
    const auto refused = [this, hold](const std::string& answer) {
        failNumbered(answer == "no" ? m.Rus("Такого квеста не существует.")
                                    : m.Rus("Неизвестная ошибка попробуйте позже."),
                     hold);
    };
    m.server.books.loadExactBookAndInfo(
        {.book = book,
         .onBook = [this, hold](const BookDownload& download) { openNumbered(download, hold); },
         .onFailure = refused,
         .makeOpen = true,
         .hold = hold});
}

// A download that gave up ends without an alert, but still goes through failNumbered so that the
// lock and the author cabinet are freed. The position is reset before the pages are shown, so an
// earlier place in the book is not resumed.
void Launcher::openNumbered(BookDownload download, BusyHold hold) {
    download.hold = hold;
    if (download.outcome == BookDownload::Outcome::GaveUp) return failNumbered(std::nullopt, hold);
    if (!download.pages) return failNumbered(m.Rus("Такого квеста не существует."), hold);

    m.book.currentPage.reset();
    m.book.tab = 0;
    m.profile.cover.set(m.storage.loadData(m.book.key(book_key::cover)));
    m.profile.currentEditGenre.clear();
    m.profile.updateProfile();
    m.mainMenu.resetAll();

    const Callback takeServerCopy = [this, download] { m.stories.showLoadedBook(download); };
    const LaunchFacts facts = factsOfOpenBook(Value(m.storage.loadData(m.book.key(book_key::len))).toInt());
    // Only the user's own book leads to a question. Differing lengths are enough for it; with
    // equal lengths the pages themselves are compared.
    if (facts.ownBook && (facts.copiesDiffer() || replacesOtherPages(download)))
        return askWhichCopy(facts, takeServerCopy);
    takeServerCopy();
}

void Launcher::failNumbered(const std::optional<std::string>& message, BusyHold hold) {
    if (message) m.alerts.showAlert(m.Rus("Упс"), message, {m.Rus("OK")});
    m.pipeline.lockAuthorCabinet = false;
    m.busy.lockOut(hold);
    // The caller may have cleared the screen for the book.
    if (m.mainMenu.menuGroup || !m.pipeline.draw().gone()) return;
    // Reached only when neither a menu nor a drawn page is left, where the reader would otherwise
    // face an empty screen.
    m.mainMenu.resetAll();
    m.mainMenu.showMainMenu();
}

}  // namespace moon
