#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/book_id.h"
#include "core/book_keys.h"
#include "engine/page.h"
#include "platform/lifetime.h"

namespace moon {

/// The numbers are those that files and the server use.
enum class BookState { InProgress = 0, Testing = 1, Published = 2 };

/// From a number or its digits; anything else is a book in progress.
BookState toBookState(const Value& value);

/// How much of a book its pages in memory are. Only a whole book is ever saved or uploaded.
enum class Loaded {
    Nothing,
    Preview,
    Whole,
    /// The whole book in another language, for reading only: the author's own text stays as it is.
    Translation,
};

/// The parts of the book's files that may no longer hold what its pages do. An ordinary save writes
/// only these. While none is marked, or after `markAll`, it compares every part with its file.
class ChangedParts {
public:
    /// The part that holds the page.
    void mark(PageId page);
    /// For a change that may have touched any page, such as a script's.
    void markAll();

    /// Nothing when any part may have changed.
    std::optional<std::set<int>> parts() const;
    void clear();

private:
    std::set<int> parts_;
    bool all_ = false;
};

/// The book that is being read or edited. `Stories` opens, loads and saves it.
///
/// Pages are changed in place, here and by scripts. Whoever changes one marks its part in
/// `whatPartShouldISave` before asking for a save; what this class changes, it marks itself. Scripts
/// mark nothing: a change that nobody marked is found by comparing every part with its file, as a
/// save with nothing marked does, and a hard one, and one that is still pending when the book is
/// left or the app is suspended.
class OpenBook {
public:
    explicit OpenBook(Lua& lua);

    /// Nothing before the first book. It stays when the book is closed.
    std::optional<BookId> bookId() const { return bookId_; }
    /// The stem of the book's storage keys; empty while no book is open.
    const std::string& storyName() const { return storyName_; }
    bool isOpen() const { return !storyName_.empty(); }
    std::string key(KeySuffix suffix) const { return storyName_ + suffix; }

    /// Owns work that ends when this book is closed or another is opened.
    Owner lifetime() const { return lifetime_; }

    /// A load replaces the table, so ask anew each time.
    const Pages& pages() const { return pages_; }
    Page page(PageId pageId) const { return pages_.page(pageId); }
    Loaded loaded() const { return loaded_; }
    PageId maxId() const { return maxId_; }

    /// Takes the id after the highest one.
    PageId getNewId();
    /// Stores a page made of the record's `id`, `text` and `answers`, in place of any page with that
    /// id. False when the record has no id that a page can have.
    bool newPage(const Value& record);
    /// An empty page to which no answer leads, made when there is none.
    PageId findEmptyPage();

    /// A page's text read as escaped JSON; nil when there is no such page or it holds no JSON.
    Value getTableFromPage(const Value& pageId) const;
    /// Writes the value into a page's text. False without a value or without such a page.
    bool saveTableToPage(const Value& value, const Value& pageId);

    /// These record the link in a system answer of page 1; an empty link means no image.
    void setPageImgOfOpenedBook(std::string_view link) { setSystemField(field::pageImg, link); }
    void setBgImgOfOpenedBook(std::string_view link) { setSystemField(field::bgImg, link); }

    std::string name;
    /// The publishing state that the server has, as far as this device knows.
    BookState state = BookState::InProgress;
    /// A state that the author chose and no upload has delivered yet.
    std::optional<BookState> waitingState;
    /// What an upload sends: the waiting state goes with the next one.
    BookState stateToUpload() const { return waitingState.value_or(state); }
    /// The server has taken this state. A state chosen since it was sent still waits.
    void stateDelivered(BookState delivered);
    /// Author mode.
    bool canEdit = false;
    bool bookIsFromVault = false;

    /// The page being read; nothing in a book that has never been shown.
    std::optional<PageId> currentPage;
    /// The reading thread; 0 is the main one.
    int tab = 0;
    /// Emptied by every load and by every write of the pages.
    ChangedParts whatPartShouldISave;

    /// The page that the latest draw is for.
    PageId id = kFirstPage;
    /// Whether that draw is a catalogue's preview of page 1.
    bool isDemoPage = false;

    /// The comment records as the server sends them, newest first.
    Table comments;
    /// The reader's marks: 1, -1 or 0.
    int like = 0;
    int superLike = 0;
    /// The catalogue's counts, when they are known.
    std::optional<std::string> likes;
    std::optional<std::string> storyViews;

private:
    friend class Stories;

    void open(BookId book);
    void close();
    void replacePages(const Table& list, Loaded loaded);
    void storePage(PageId pageId, const Value& record);
    void setSystemField(Field field, std::string_view link);

    Lua& lua_;
    std::optional<BookId> bookId_;
    std::string storyName_;
    Pages pages_;
    Loaded loaded_ = Loaded::Nothing;
    PageId maxId_ = 0;
    Lifetime lifetime_;
};

}  // namespace moon
