// Opening a book and loading its pages from the device or the vault.
#include "engine/stories.h"

#include <utility>

#include "core/core.h"
#include "engine/book_files.h"
#include "engine/operators.h"
#include "engine/pipeline.h"
#include "engine/progress.h"
#include "engine/sandbox/sandbox.h"
#include "script/tables.h"

namespace moon {

// Any event but a resume may be the last chance to write, so pending saves are dealt with at once.
Stories::Stories(Needs needs) : last_time_saved(needs.core.platform.clock.sinceEpoch()), in_(needs) {
    in_.core.platform.events.onSystemEvent(lifetime_, [this](SystemEvent event) {
        if (event != SystemEvent::Resume) checkSaveTimers();
    });
}

bool Stories::isOpen(BookId book) const {
    return in_.book.isOpen() && in_.book.bookId() == book;
}

// Pending saves are handled while the previous book is still the open one, since storage keys come
// from the open book. Opening the same book again keeps its pages and what its scripts have left,
// and just reads the reading state, position and marks again. Clearing `dontLoadNextBook` keeps an
// earlier request to skip from swallowing this book's load.
void Stories::openBook(BookId book) {
    dontLoadNextBook = false;
    checkSaveTimers();
    if (!isOpen(book)) {
        closeBook();
        in_.book.open(book);
    }
    in_.progress.loadReadingState();
    in_.progress.loadPosition();
    loadMarks();
    loadWaitingState();
}

// The pages go first, while the book is still open, because `takePages` deals with pending saves
// and those need the book's keys. Closing before that would leave them without a book to belong
// to.
void Stories::closeBook() {
    takePages({}, Loaded::Nothing);
    in_.book.close();
    in_.pipeline.endDraw();
    in_.sandbox.reset();
}

// Brings back the book's identity and state but not its pages, which a load must fetch afterwards.
// Everything required is checked before `openBook`, so a failure leaves the open book untouched.
bool Stories::reopenLastBook() {
    Storage& storage = in_.core.storage;
    const std::string storyName = storage.loadData(book_key::last::storyName).value_or("");
    if (storyName.empty()) return false;

    const auto book = toBookId(Value(storage.loadData(storyName + book_key::bookId)));
    const auto name = storage.loadData(storyName + book_key::name);
    const auto state = storage.loadData(storyName + book_key::state);
    // One missing entry is enough to give up. The profile fields that describe the last book are
    // then emptied, so they do not outlive it.
    if (!book || !name || !state || !storage.loadNumber(storyName + book_key::currentPage)) {
        Profile& profile = in_.core.profile;
        profile.curentBookAuthorId.clear();
        profile.totalPagesStack.clear();
        profile.paidAnswers.clear();
        return false;
    }

    openBook(*book);
    in_.book.name = *name;
    in_.book.state = toBookState(*state);
    in_.book.bookIsFromVault = storage.loadNumber(book_key::last::bookIsFromVault) == 1;
    return true;
}

void Stories::loadStoryFromHard() {
    if (skipsLoad()) return;
    // Must come before the pages are read, or edits still waiting to be written would be missing
    // from what is read back.
    checkSaveTimers();
    OpenBook& book = in_.book;
    if (!book.isOpen()) return giveUpLoading();
    // An author writes the own text, never a translation of it.
    const Pages translation = book.canEdit ? Pages() : in_.files.readTranslation(*book.bookId());
    // The stored text is the fallback when there is no translation, and the first choice for an
    // author.
    const Pages pages = translation ? translation : in_.files.readStored(*book.bookId());
    if (!pages) return giveUpLoading();

    book.comments = in_.core.storage.loadTable(book_key::comments(book.storyName()));
    loadMarks();
    loadProfileFields(in_.core.storage.loadData(book.key(book_key::cover)));
    takePages(pages.table(), translation ? Loaded::Translation : Loaded::Whole);
    book.whatPartShouldISave.clear();
    in_.operators.reloadFunctions();
    setFromVault(false);
    showCurrentPage();
}

// Unlike the load from the device, this looks for no translation and leaves the waiting saves to
// `takePages`.
void Stories::loadStoryFromVault() {
    if (skipsLoad()) return;
    OpenBook& book = in_.book;
    const Pages pages = book.isOpen() ? in_.files.readShipped(*book.bookId()) : Pages();
    if (!pages) return giveUpLoading();

    book.name = in_.core.storage.loadDataFromVault(book.key(book_key::name)).value_or("-");
    book.comments = shippedComments();
    loadMarks();
    loadProfileFields(in_.core.storage.loadDataFromVault(book.key(book_key::cover)));
    // Writes the book's name and the profile's cover, so it has to follow the lines that set them.
    storeShippedInfo();
    takePages(pages.table(), Loaded::Whole);
    in_.operators.reloadFunctions();
    setFromVault(true);
    in_.progress.loadPosition();
    showCurrentPage();
    // The profile keeps a copy of the page, which the save above made before the page was chosen.
    in_.core.profile.updateProfile();
}

// Anything but a table leaves the book without pages. The page is copied so that later changes to
// the book do not reach the caller's table.
void Stories::loadPreview(const Value& firstPage) {
    if (!firstPage.isTable()) return takePages({}, Loaded::Nothing);
    takePages({}, Loaded::Preview);
    in_.book.storePage(kFirstPage, table::copy2(firstPage));
}

// Refuses unless the whole book is loaded, so a preview or a translation cannot overwrite the
// stored text, and unless the new pages include the first one. It replaces the pages directly,
// without `takePages`, and then saves; true means that nothing was left unsaved.
bool Stories::restorePages(const Table& pages) {
    if (in_.book.loaded() != Loaded::Whole || !Pages(pages).has(kFirstPage)) return false;
    in_.book.replacePages(pages, Loaded::Whole);
    saveStory(Save::Hard);
    return !unsaved_;
}

// Reading the flag also clears it, so one request skips one load.
bool Stories::skipsLoad() {
    return std::exchange(dontLoadNextBook, false);
}

void Stories::giveUpLoading() {
    closeBook();
    in_.ports.shell.showMainMenu();
}

// Pending saves must be handled before the replacement, while the book still holds the pages they
// are about.
void Stories::takePages(const Table& pages, Loaded loaded) {
    checkSaveTimers();
    // Even after a failed write: what was unsaved goes with the old pages.
    unsaved_ = false;
    in_.book.replacePages(pages, loaded);
}

void Stories::loadMarks() {
    const auto storedMark = [this](KeySuffix suffix) {
        return static_cast<int>(in_.core.storage.loadNumber(in_.book.key(suffix), 0));
    };
    in_.book.like = storedMark(book_key::like);
    in_.book.superLike = storedMark(book_key::superLike);
}

// The cover is set first so that the closing `updateProfile` takes it in together with the lists;
// a missing cover becomes an empty text.
void Stories::loadProfileFields(const std::optional<std::string>& cover) {
    in_.core.profile.cover.set(cover.value_or(""));
    in_.progress.loadProfileLists();
    in_.core.profile.updateProfile();
}

// With `alwaysFreshComments` the comments come from device storage instead of the vault. A vault
// without any gives an empty table, so callers need no check for a missing one.
Table Stories::shippedComments() {
    const std::string key = book_key::comments(in_.book.storyName());
    if (in_.core.profile.alwaysFreshComments()) return in_.core.storage.loadTable(key);
    const Table shipped = in_.core.storage.loadJsonFromVault(key).asTable();
    return shipped ? shipped : in_.core.lua.newTable();
}

void Stories::storeShippedInfo() {
    const OpenBook& book = in_.book;
    in_.core.storage.saveData(book_key::last::storyName, book.storyName());
    saveInfoToHardSafe(in_.core.lua.record({
        {"id", book.bookId()},
        {"name", book.name},
        {"state", static_cast<int>(book.state)},
        {"len", in_.core.storage.vaultFileSize(book.storyName()).value_or(0)},
        {"cover", in_.core.profile.cover()},
    }));
}

// Also makes the book the open one, whereas `saveInfoToHardSafe` just writes. An info without a
// valid id changes nothing in either.
void Stories::saveInfoToHard(const Value& info) {
    const auto book = toBookId(info["id"]);
    if (!book) return;
    openBook(*book);
    in_.book.name = info["name"].toText().value_or("");
    in_.book.state = toBookState(info["state"]);
    saveInfoToHardSafe(info);
}

void Stories::saveInfoToHardSafe(const Value& info) {
    const auto book = toBookId(info["id"]);
    if (!book) return;
    Storage& storage = in_.core.storage;
    // The keys come from the id in `info`, not from the open book, so this works for a book that
    // is not open.
    const std::string storyName = storyNameOf(*book);
    storage.saveData(storyName + book_key::name, info["name"]);
    storage.saveData(storyName + book_key::state, info["state"]);
    storage.saveData(storyName + book_key::bookId, *book);
    storage.saveData(storyName + book_key::len, info["len"]);
    storage.saveData(storyName + book_key::cover, info["cover"].orElse(""));
}

// Stored as 1 or 0 because `reopenLastBook` compares the number with 1; a missing entry therefore
// reads as false.
void Stories::setFromVault(bool fromVault) {
    in_.book.bookIsFromVault = fromVault;
    in_.core.storage.saveData(book_key::last::bookIsFromVault, fromVault ? 1 : 0);
}

void Stories::showCurrentPage() {
    in_.pipeline.showPageNew(AskedBy::Reader,
                             {.id = in_.book.currentPage,
                              .zr_transition = in_.book.isDemoPage ? Arrival::Instant : Arrival::Appear});
}

}  // namespace moon
