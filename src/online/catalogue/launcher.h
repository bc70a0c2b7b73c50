#pragma once

#include "core/busy_hold.h"
#include "engine/show_page_options.h"
#include "online/catalogue/book_source.h"
#include "online/server/catalogue_data.h"
#include "platform/timers.h"

namespace moon {

struct BookDownload;
struct Main;

struct LaunchRequest {
    CatalogueEntry v;
    /// Opens it in author mode.
    bool editing = false;
    /// How long the preview stands before the book's source is chosen.
    Milliseconds delayBeforeStartLoading = 1000ms;
    Arrival zr_transition = Arrival::Appear;
};

/// Opens a book from the catalogue or by its number.
class Launcher {
public:
    explicit Launcher(Main& m) : m(m) {}

    /// Makes it the open book and shows its preview at once; the pages follow. A later launch, and
    /// leaving the book, end an earlier one.
    void launchBook(const LaunchRequest& request);

    /// Fetches the book with its information under the busy lock, and opens it at page 1.
    void loadExactQuestWithoutInfo(BookId book);

    /// Opens a book that has been open before, with pages from the server. The user's own book comes
    /// from the device, which may hold work that was never uploaded.
    void reopen(BookId book);

    void loadOtherBooksFromAuthorOfThisOne(BookId book);

    /// The preview's answer that asks for the book's pages: the preview waits for them, and offers
    /// the load again when they do not come.
    void loadPreviewedBook();

private:
    void continueLaunch(Milliseconds delay, Callback step);
    void storeEntry(const CatalogueEntry& entry);
    LaunchFacts factsOfOpenBook(std::optional<int> serverLength) const;
    void load(const LaunchFacts& facts);
    void loadFromVault();
    void loadFromDevice();
    void loadFromDeviceInstead();
    void loadFromServer();
    /// A book that the server holds no pages of has nothing for a reader.
    bool hasNothingToRead(const BookDownload& download) const;
    void refuseToRead();
    /// For an author, whose copy on the device may hold an edit that kept its length: a server copy
    /// with other pages is taken only once the author has chosen it.
    void loadFromServerAsking(const LaunchFacts& facts);
    /// Whether showing the download would put other pages over the book on the device.
    bool replacesOtherPages(const BookDownload& download) const;
    void offerToLoad();
    void askWhichCopy(const LaunchFacts& facts, const Callback& takeServerCopy);

    void openNumbered(BookDownload download, BusyHold hold);
    void failNumbered(const std::optional<std::string>& message, BusyHold hold);

    Main& m;
    Timer nextStep_;
    /// The take of the busy lock in force when the launch began, its caller's, which the launch frees
    /// once the book is there. Never another's.
    BusyHold hold_;
};

}  // namespace moon
