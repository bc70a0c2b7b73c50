#pragma once

#include <string>
#include <vector>

#include "core/balance.h"
#include "core/book_id.h"
#include "core/profile_fields.h"

namespace moon {

struct Account;
class BestList;
class Lua;
struct ScreenMetrics;
class Storage;

/// What every save of the profile copies from the open book. All nil while no book is open.
struct OpenBookState {
    /// Empty while no book is open.
    std::string storyName;
    Value bookId;
    Value name;
    Value state;
    Value currentPage;
    Value tab;
    Value like;
    Value superLike;
    Value pagesStack;
    Value assocPagesStack;
    bool canEdit = false;
};

class OpenBookSource {
public:
    virtual ~OpenBookSource() = default;
    virtual OpenBookState openBookState() = 0;
};

/// The one persistent record of the reader on this device. Callers change fields and then call
/// `updateProfile`. Fields that this version does not know are kept. Maps of books are keyed by the
/// id's text form.
class Profile {
public:
    struct Sources {
        Lua& lua;
        Storage& storage;
        const Clock& clock;
        const BestList& bestList;
        const Account& account;
        const ScreenMetrics& screen;
        const std::string& CURRENT_LANGUAGE;
        OpenBookSource& openBook;
    };

    /// Loads the stored record, else starts an empty one, takes in the collections that older installs
    /// kept under keys of their own, and gives back a payment that the last run left unsettled. Saves
    /// nothing.
    explicit Profile(const Sources& sources);

    /// False in the run that found no readable record: a first launch.
    bool wasStored() const { return wasStored_; }

    /// Gives every absent field its default, copies in the account and the open book's state, drops
    /// a password if there is one, and stores the record.
    void updateProfile();

    /// The page that a payment bought has been stored with the book, so the payment stands. Saves
    /// the record when one was waiting.
    void settlePayment();

    /// The whole record, as it is sent to the server.
    const Table& record() const { return record_; }
    /// Takes the server's copy in place of the record, and saves. No table gives an empty record.
    void replace(const Table& record);

    /// Book id → the second at which the reader hid it. Has a storage key of its own.
    const Table& hiddenBooks() const { return hiddenBooks_; }
    void hideBook(BookId book);
    bool checkHide(BookId book) const;

    /// Whether the book is among the user's own.
    bool isOwnBook(BookId book) const;

    /// The reader's collection without the hidden books, latest read first.
    std::vector<BookId> getBoughtBooksSorted() const;

private:
    void giveBackUnsettledPayment();
    void updateSealedList();
    void copyAccount();
    void copyOpenBook(const OpenBookState& book);
    void fillBookDefaults(const std::string& storyName);
    void fillDefaults();

    Sources sources_;
    Table record_;
    Table hiddenBooks_;
    bool wasStored_;

public:
    // Identity and account.
    TextField userIdGen3{record_, "userIdGen3"};
    TextField email{record_, "email"};
    TextField username{record_, "username"};
    /// A list of book ids.
    TableField myBooks{record_, "myBooks"};
    /// Author id → true.
    TableField favorite_authors{record_, "favorite_authors"};
    TextField language{record_, "language"};
    /// The language of the catalogue.
    TextField languageServer{record_, "languageServer"};
    /// Every save sets it to whether `languageServer` is not Russian.
    FlagField liteVersion{record_, "liteVersion"};
    FlagField alwaysFreshComments{record_, "alwaysFreshComments"};

    // The reader's settings.
    FlagField hardcoreAuthor{record_, "hardcoreAuthor"};
    FlagField showVars{record_, "showVars"};
    FlagField sortVars{record_, "sortVars"};
    FlagField disableMusic{record_, "disableMusic"};
    FlagField expandScrollPanel{record_, "expandScrollPanel"};
    FlagField lowerAnnounces{record_, "lowerAnnounces"};
    FlagField editorMode{record_, "editorMode"};
    FlagField nightMode{record_, "nightMode"};
    FlagField offComments{record_, "offComments"};
    FlagField autoBookmark{record_, "autoBookmark"};
    /// [field, "<" or ">"]: the order of the author's books.
    TableField sortQuests{record_, "sortQuests"};
    /// The tester switch of `Storage`.
    FlagField randomJSON{record_, "randomJSON"};

    // Currencies and progress.
    /// Bookmarks.
    NumberField savesCount{record_, "savesCount", 5};
    /// Bookmarks spent on a page that the book has not stored yet. Saved with the balance, so that a
    /// start after a crash in between gives them back.
    NumberField unsettledPayment{record_, "unsettledPayment"};
    NumberField runes{record_, "runes"};
    NumberField scissors{record_, "scissors", 5};
    NumberField superLikesCount{record_, "superLikesCount", 1};
    NumberField experience{record_, "experience"};
    /// Experience earned and not yet added.
    NumberField delayExp{record_, "delayExp"};
    NumberField totalDaysVisited{record_, "totalDaysVisited"};
    NumberField comboDays{record_, "comboDays"};
    NumberField LastDailyRewardDay{record_, "LastDailyRewardDay"};
    NumberField FirstDayEver{record_, "FirstDayEver"};
    NumberField lastTimeGetBookmarks{record_, "lastTimeGetBookmarks"};
    NumberField lastTimeGetScissors{record_, "lastTimeGetScissors"};
    /// {previousRunes, previousScissors}
    TableField lastMoneyBarDigits{record_, "lastMoneyBarDigits"};

    // Ad pacing.
    NumberField freeViewPages{record_, "freeViewPages", PAGES_FOR_AD};
    NumberField freePages{record_, "freePages", 20};
    NumberField numberOfViews{record_, "numberOfViews"};
    NumberField viewsForReward{record_, "viewsForReward"};
    NumberField freeviews{record_, "freeviews"};

    // Books and collections.
    /// Book id → the second of its last opening, or true.
    TableField boughtBooks{record_, "boughtBooks"};
    /// Book id → true, for books unlocked for reading.
    TableField paidedBooks{record_, "paidedBooks"};
    TableField sealedBooks{record_, "sealedBooks"};
    TableField viewedBooks{record_, "viewedBooks"};
    /// Book id → the like count announced last.
    TableField myBooksLikes{record_, "myBooksLikes"};
    /// Book id → generation → {level}.
    TableField cards{record_, "cards"};
    /// A list of [book id, room seed], oldest first.
    TableField coopHistory{record_, "coopHistory"};
    /// A list of links, newest first.
    TableField used_images{record_, "used_images"};
    TextField currentGenre{record_, "currentGenre"};
    FlagField hideBoughtFlag{record_, "hideBoughtFlag"};

    // The open book.
    TextField cover{record_, "cover"};
    TextField curentBookAuthorId{record_, "curentBookAuthorId"};
    TextField currentEditGenre{record_, "currentEditGenre"};
    /// Page id as text → true, for every page ever visited. Scripts hold this table live.
    TableField totalPagesStack{record_, "totalPagesStack"};
    /// An answer's title → whether it is paid for.
    TableField paidAnswers{record_, "paidAnswers"};

    // What the shell remembers.
    FlagField openSideMenuflag{record_, "openSideMenuflag"};
    FlagField showSpoilerDialog{record_, "showSpoilerDialog"};
    /// {year, month, dayMonth}
    TableField lastViewSundaySpoiler{record_, "lastViewSundaySpoiler"};
};

/// Characters of the user ids' alphabet, drawn from the system's random source.
std::string getRandomString(std::size_t length);

}  // namespace moon
