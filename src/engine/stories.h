#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ports.h"
#include "platform/timers.h"

namespace moon {

class BookFiles;
class Operators;
class Pipeline;
class Progress;
class Sandbox;
struct Core;

/// What came of asking the server for a book's pages.
struct BookDownload {
    enum class Outcome {
        Received,
        /// The server has no pages for the book: it is new, or not published.
        Empty,
        /// The answer is no page list.
        Damaged,
        /// There was no answer, and the user has been told.
        GaveUp,
    };

    /// Reads the server's text, a page list in the escaped form.
    static BookDownload decode(Lua& lua, BookId book, std::string_view text);

    /// The book that was asked for. A download is dropped when that book is no longer open.
    BookId book = 0;
    Outcome outcome = Outcome::GaveUp;
    Table pages;
    /// The take of the busy lock under which the reader waits for it; none when nobody waits.
    BusyHold hold;
};

enum class Save {
    /// At most one write a minute, of the parts that have changed.
    Timed,
    /// Every part, now.
    Hard,
};

struct ServerFailure {
    std::optional<std::string> operation;
    /// The reply was a mobile operator's page.
    bool blockedByOperator = false;
    std::optional<std::string> reply;
    /// The failed operation's take of the busy lock, which is freed. A later take keeps the lock.
    BusyHold hold;
};

/// Opens books, loads their pages from the device, the vault or the server, and saves them. A save
/// that is still pending is written before the pages go, and when the app is suspended or ends.
class Stories {
public:
    struct Needs {
        Core& core;
        const Ports& ports;
        OpenBook& book;
        BookFiles& files;
        Progress& progress;
        Operators& operators;
        Pipeline& pipeline;
        Sandbox& sandbox;
    };
    explicit Stories(Needs needs);

    // Which book is open.

    /// Makes it the open book, with its stored reading state, position and like marks. Another book
    /// than the open one starts without pages, name and state. Author mode stays as it is.
    void openBook(BookId book);
    /// Leaves no book open. The key that names the last book is the caller's to change.
    void closeBook();
    /// Opens the book that the previous run left open. False when what is stored of it is incomplete.
    bool reopenLastBook();

    /// Opens the book of a server's information record and stores that record.
    void saveInfoToHard(const Value& info);
    /// Stores the record and leaves the open book alone.
    void saveInfoToHardSafe(const Value& info);
    void setNullOnBookIsFromVault() { setFromVault(false); }

    // Its pages.

    /// These load the pages and show the current one. A book that cannot be read is closed, and the
    /// main menu is shown.
    void loadStoryFromHard();
    void loadStoryFromVault();

    /// Takes the pages of a download. The empty answer starts a new book for an author. False when
    /// nothing was built: the user has then been told or sent on, and the stored book is untouched.
    bool loadStoryFromVar(const BookDownload& download);
    /// Fetches the comments, then takes the pages of the download, saves them and shows the book.
    void showLoadedBook(BookDownload download);

    /// Leaves the book with a copy of this page record as its only page, or with none when nil is
    /// given. Such a book is never saved.
    void loadPreview(const Value& firstPage);
    /// Puts a list of pages in place of the book's, and saves them at once. False when the list has
    /// no page 1 or could not be written.
    bool restorePages(const Table& pages);

    /// Asks for the book's comments and takes and stores them; a failure leaves the stored ones alone.
    /// `then` runs either way, unless the book has been left.
    void refreshComments(Callback then = {});

    // Saving.

    /// Call it after changing pages, and after marking their parts in `whatPartShouldISave` of the
    /// book: a timed save writes only the marked parts, and compares every part with its file when
    /// none is marked. When a write fails, an author is told, and the next save or `checkSaveTimers`
    /// tries again.
    void saveStory(Save kind = Save::Timed);
    /// For a change that is still being made: nothing is written now, but `checkSaveTimers` will.
    void markChanged() { unsaved_ = in_.book.loaded() == Loaded::Whole; }
    /// Writes a pending save now, of every part that differs from its file. Call it before the
    /// book is left.
    void checkSaveTimers();

    /// Uploads the book under the caller's take of the busy lock, or else under one of its own. Over
    /// another operation's wait it goes without one, and leaves that wait alone. Outside author mode
    /// it does nothing and never calls back. The state that it sends becomes the book's state once
    /// the server has it.
    void saveStoryToServer(std::function<void(UploadResult)> done = {}, BusyHold callersHold = {});
    /// The author's choice of state, which waits on the device, also over a restart, until an upload
    /// delivers it. The genre chosen for the book waits with it.
    void chooseState(BookState state);
    /// The genre that the author chose for the open book, which the next upload takes along.
    void chooseGenre(std::string_view genre);
    /// The genre of the open book as its author sees it: the one that waits, else the server's.
    std::optional<std::string> authorsGenre() const;

    /// The alert with which a server operation gives up. It releases the busy lock, and calls `done`
    /// a second later.
    void serverError(const ServerFailure& failure, Callback done = {});

    /// Makes the next load do nothing but clear this: the reader has left the book before its pages came.
    /// `openBook` clears it too, since that load may never come.
    bool dontLoadNextBook = false;
    /// When a book was last downloaded or uploaded. An author is reminded to upload some time after.
    Seconds last_time_saved;

private:
    bool isOpen(BookId book) const;
    bool skipsLoad();
    void giveUpLoading();
    void takePages(const Table& pages, Loaded loaded);
    void loadMarks();
    void loadProfileFields(const std::optional<std::string>& cover);
    Table shippedComments();
    void storeShippedInfo();
    void setFromVault(bool fromVault);
    void showCurrentPage();
    void refuseDownload(const BookDownload& download);
    void loadWaitingState();
    void takeWaitingGenre();
    void takeDeliveredState(BookState delivered, const std::optional<std::string>& genre);

    void remindToUpload();
    void writePages(Save kind);

    Needs in_;
    bool unsaved_ = false;
    /// The last write looked only at the marked parts.
    bool uncompared_ = false;
    std::optional<Milliseconds> lastSave_;
    Timer pendingSave_;
    Lifetime lifetime_;
};

}  // namespace moon
