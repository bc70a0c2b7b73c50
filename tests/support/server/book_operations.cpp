// The catalogue's lists, and reading and writing single books.

#include <algorithm>

#include "core/settings.h"
#include "script/utf8.h"
#include "support/server/operations.h"
#include "support/server/wire.h"

namespace moon::stand_in {
namespace {

// The member pointer picks which flag of Mark is compared, so one scan over all the marks serves
// likes, super likes and dislikes.
qint64 countMarks(const Library& library, const Book& book, bool Mark::*kind, bool value) {
    return std::ranges::count_if(
        library.marks, [&](const Mark& mark) { return mark.book == book.id && mark.*kind == value; });
}

// A super like keeps `liked` true as well, so it counts twice: one plain like and one super like
// give 2 + 1 = 3. A dislike has both flags false and adds nothing here.
qint64 likesOf(const Library& library, const Book& book) {
    return countMarks(library, book, &Mark::liked, true) + countMarks(library, book, &Mark::superLiked, true);
}

QJsonObject infoOf(const Book& book) {
    QJsonObject info{{"id", qint64{book.id}},
                     {"name", toQt(book.name)},
                     {"state", qint64{book.state}},
                     {"len", utf8::length(book.pages)}};
    if (!book.cover.empty()) info["cover"] = toQt(book.cover);
    return info;
}

QJsonObject entryOf(const Library& library, const Book& book) {
    QJsonObject entry = infoOf(book);
    entry["likes"] = likesOf(library, book);
    entry["dislikes"] = countMarks(library, book, &Mark::liked, false);
    entry["curentBookAuthorId"] = QString::number(book.author);
    entry["freeviews"] = qint64{book.freeviews};
    if (!book.genre.empty()) entry["genre"] = toQt(book.genre);
    // A book that was never saved has no first page, so the key is left out instead of being sent
    // as null.
    if (const QJsonValue page = readEscapedJson(book.pages)[0]; page.isObject()) entry["first_page"] = page;
    return entry;
}

/// The newest first.
QJsonArray entriesWhere(const Library& library, auto wanted) {
    QJsonArray entries;
    // addBook appends, so walking backwards gives the latest addition first. A book that is
    // updated in place keeps its position.
    for (auto book = library.books.rbegin(); book != library.books.rend(); ++book) {
        if (wanted(*book)) entries.append(entryOf(library, *book));
    }
    return entries;
}

// Builds each shelf with its own pass over the library, so one book can stand on several: a
// published book with a like, written by a favorite author, is on "new", "popular" and
// "favoriteAuthors" at once.
std::string catalogue(const Call& call) {
    const QJsonArray hidden = readEscapedJson(call["readedBooks"]).array();
    const QJsonArray favorites = readEscapedJson(call["favoriteAuthors"]).array();
    const std::string& genre = call["genre"];

    QJsonObject shelves;
    // The conditions shared by all shelves live here, and `belongs` adds what is special to one. A
    // genre of "%" or an empty one lets every genre through, and a book without a language passes
    // for any requested language.
    const auto addShelf = [&](const char* key, std::int64_t state, auto belongs) {
        shelves[key] = entriesWhere(call.library, [&](const Book& book) {
            // `contains` compares typed JSON values, so the ids in the request have to be numbers
            // to match.
            return book.state == state && belongs(book) && !hidden.contains(qint64{book.id}) &&
                   (genre == "%" || genre.empty() || genre == book.genre) &&
                   (book.language.empty() || book.language == call["language"]);
        });
    };
    // Books without an author are split by genre between this shelf and "system", so none is on
    // both. When the request names a certain genre, "system" comes out empty, since its books have
    // none.
    addShelf("featured", Book::kPublished,
             [](const Book& book) { return !book.author && !book.genre.empty(); });
    addShelf("system", Book::kPublished, [](const Book& book) { return !book.author && book.genre.empty(); });
    addShelf("new", Book::kPublished, [](const Book& book) { return book.author != 0; });
    addShelf("popular", Book::kPublished, [&](const Book& book) { return likesOf(call.library, book) > 0; });
    addShelf("favoriteAuthors", Book::kPublished,
             [&](const Book& book) { return favorites.contains(qint64{book.author}); });
    // Books in testing appear on this shelf alone, as the others ask for kPublished. Drafts are on
    // no shelf.
    addShelf("test", Book::kTesting, [](const Book&) { return true; });
    return escapedJson(shelves);
}

// Answers with one shelf for each requested genre, empty when no published book has it. Unlike the
// catalogue, it filters neither by language nor by what was already read.
std::string bestBooks(const Call& call) {
    QJsonObject shelves;
    for (const QJsonValue genre : readEscapedJson(call["genres"]).array()) {
        shelves[genre.toString()] = entriesWhere(call.library, [&](const Book& book) {
            return book.state == Book::kPublished && toQt(book.genre) == genre.toString();
        });
    }
    return escapedJson(shelves);
}

QJsonArray newsFor(Library& library, const Account& author) {
    QJsonArray news;
    for (Comment& comment : library.comments) {
        const Book* book = library.findBook(comment.book);
        // The exchange has to come last: it marks the comment as told, which may happen only once
        // it is known to concern a book of this author.
        if (!book || book->author != author.id || std::exchange(comment.toldToAuthor, true)) continue;
        news.append(QJsonObject{
            {"name", toQt(book->name)}, {"text", toQt(comment.text)}, {"options", toQt(comment.options)}});
    }
    return news;
}

// Besides listing the books, drafts included, this ties the account to the asking installation,
// which comesFromAuthorOf later relies on, and keeps the profile that logging in hands back. The
// comments are handed out once, so a second call straight after has none.
std::string myBooks(const Call& call) {
    Account* account = call.account();
    if (!account) return "no";
    account->userId = call["userIdGen3"];
    account->profile = call["profile"];
    return escapedJson(QJsonObject{
        {"books", entriesWhere(call.library, [&](const Book& book) { return book.author == account->id; })},
        {"comments", newsFor(call.library, *account)},
    });
}

// The request names any book of the author rather than the author. An unknown id gives an empty
// list, not "no".
std::string authorsBooks(const Call& call) {
    const Book* sample = call.book("bookId");
    return escapedJson(entriesWhere(call.library, [&](const Book& book) {
        return sample && book.author == sample->author && book.state != Book::kInProgress;
    }));
}

std::string loadBook(const Call& call) {
    const Book* book = call.readableBook();
    return book ? book->pages : "no";
}

std::string loadBookAndInfo(const Call& call) {
    const Book* book = call.readableBook();
    if (!book) return "no";
    QJsonObject info = infoOf(*book);
    // The pages go in as a string that is itself escaped JSON, so the receiver has to decode
    // twice.
    info["json"] = toQt(book->pages);
    return plainJson(info);
}

std::string length(const Call& call) {
    const Book* book = call.readableBook();
    return book ? std::to_string(utf8::length(book->pages)) : "no";
}

std::string updateBook(const Call& call) {
    Book* book = call.ownBook();
    // Checked before any field changes, so an upload that is broken or has no pages leaves the
    // stored book as it was.
    if (!book || readEscapedJson(call["json"]).array().isEmpty()) return "no";
    book->pages = call["json"];
    book->name = call["name"];
    // Keeps the state within the three known ones: 7 becomes kPublished and -1 becomes
    // kInProgress.
    book->state = std::clamp<std::int64_t>(toInteger(call["state"]), Book::kInProgress, Book::kPublished);
    book->cover = call["cover"];
    // A request without a genre keeps the old one, whereas a missing name or cover is stored as
    // empty.
    if (call.has("genre")) book->genre = call["genre"];
    return "ok";
}

std::string copyBook(const Call& call) {
    const Book* book = call.ownBook();
    if (!book) return "no";
    // The new Book is complete before addBook grows the vector, which may leave `book` dangling,
    // so don't use the pointer after this call. The copy gets a fresh id, starts as a draft and
    // has its counters at zero.
    call.library.addBook({.name = book->name + " (2)",
                          .pages = book->pages,
                          .state = Book::kInProgress,
                          .genre = book->genre,
                          .cover = book->cover,
                          .language = book->language,
                          .author = book->author});
    return "ok";
}

std::string dropBook(const Call& call) {
    const Book* book = call.ownBook();
    if (!book) return "no";
    // The id is passed by value, so it outlives the book that is erased.
    call.library.removeBook(book->id);
    return "ok";
}

std::string createBook(const Call& call) {
    const Account* account = call.account();
    if (!account) return "no";
    // The book has no pages until updateBook stores some. As a draft it can be read by its author
    // only.
    call.library.addBook({.name = call["language"] == "ru" ? "Новый квест" : "New quest",
                          .state = Book::kInProgress,
                          .language = call["language"],
                          .author = account->id});
    return "ok";
}

std::string defaultBook(const Call&) {
    return std::to_string(Settings().defaultBook);
}

// Goes by the installation's id alone; no email or password is looked at.
std::string isAuthor(const Call& call) {
    const Book* book = call.book("bookId");
    return book && call.comesFromAuthorOf(*book) ? "yes" : "no";
}

constexpr Operation kOperations[] = {
    {"get_all_books_with_waitingForModeration", catalogue},
    {"get_best_books_json", bestBooks},
    {"get_my_books_new", myBooks},
    {"get_authors_books", authorsBooks},
    {"try_load_book", loadBook},
    {"try_load_book_and_info", loadBookAndInfo},
    {"get_len", length},
    {"try_update_book_v3", updateBook},
    {"try_copy_book", copyBook},
    {"try_drop_book", dropBook},
    {"try_create_book", createBook},
    {"getCurrentDefaultBook", defaultBook},
    {"isAuthor", isAuthor},
};

}  // namespace

// The array has static storage, so the span stays valid for the whole run.
std::span<const Operation> bookOperations() {
    return kOperations;
}

}  // namespace moon::stand_in
