#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/book_id.h"
#include "engine/open_book.h"

// The server's lists as plain records. Reading them never fails on a value of the wrong shape: such a
// field counts as absent, and an entry that is of no use without it is left out.
namespace moon {

/// One book as lists carry it.
struct CatalogueEntry {
    /// Of the tile that starts a new book. No list from a server or a file can carry it.
    static constexpr BookId kNewBookId = -1;

    /// Nothing without a numeric id.
    static std::optional<CatalogueEntry> read(const Value& record);
    static std::vector<CatalogueEntry> readList(const Value& list);
    /// The record that `read` takes.
    Table toRecord(Lua& lua) const;

    BookId id = 0;
    std::string name;
    BookState state = BookState::InProgress;
    std::optional<int> likes;
    std::optional<int> dislikes;
    /// The length, in characters, of the book's JSON on the server.
    std::optional<int> len;
    /// The address of the picture; never empty.
    std::optional<std::string> cover;
    std::optional<std::string> genre;
    std::optional<std::string> curentBookAuthorId;
    /// A page record, or no table.
    Table first_page;
    std::optional<int> freeviews;
    /// The key of the shelf on which the entry is drawn. The shelves set it.
    std::string category;
};

/// A new comment on one of the author's books.
struct AuthorComment {
    std::string name;
    std::string text;
    bool isPaymentNote = false;
};

/// What the catalogue screen is given to show.
struct CatalogueAnswer {
    enum class Kind {
        /// `shelves`, from the server or from the shipped best list.
        Shelves,
        /// The author's own `books` and `comments`.
        MyBooks,
        /// One author's `books`.
        OneAuthor,
        /// Nothing: the card collection is on the device.
        Cards,
    };

    /// These give nothing for anything but a table.
    static std::optional<CatalogueAnswer> readShelves(const Value& answer);
    static std::optional<CatalogueAnswer> readMyBooks(Lua& lua, const Value& answer);

    Kind kind = Kind::Shelves;
    /// By shelf key. No shelf is empty.
    std::map<std::string, std::vector<CatalogueEntry>, std::less<>> shelves;
    std::vector<CatalogueEntry> books;
    std::vector<AuthorComment> comments;
};

/// An answer to one of the reader's comments.
struct CommentReply {
    static std::vector<CommentReply> readList(const Value& list);

    std::optional<BookId> book_id;
    std::string text;
};

/// A comment on a book, read from a record of `OpenBook::comments`.
struct Comment {
    /// Nothing for a record without a text.
    static std::optional<Comment> read(Lua& lua, const Value& record);

    std::string text;
    /// Only a comment that has it can be answered.
    std::optional<std::string> user_id;
    std::optional<std::string> username;
    /// The writer of the comment that this one answers.
    std::optional<std::string> target_user;

    // From its options.

    /// Page 1 makes it a public review, any other a note to the author.
    PageId page = kFirstPage;
    bool is_author = false;
    bool is_moderator = false;
    Value author;
    /// Never listed.
    bool isPaymentNote = false;
};

}  // namespace moon
