/*
 * Keeps the server's records in plain vectors and mirrors them to a directory, with one JSON file
 * for each kind of record and a separate file for the pages of each book. The constructor reads
 * everything through `load`, and `save` passes everything to `store`, which skips files whose
 * content hash is unchanged. The `fields` method of a record drives both reading and writing, so
 * the two cannot disagree about names. Without a directory `files_` stays empty, and neither
 * `load` nor `store` may be called.
 */
#include "support/server/library.h"

#include <sodium.h>

#include <QVariant>
#include <algorithm>
#include <stdexcept>

#include "support/server/wire.h"

namespace moon::stand_in {
namespace {

constexpr const char* kNextIdFile = "next-book-id";

std::string pagesFile(BookId id) {
    return "book" + std::to_string(id);
}

QJsonValue toJson(const std::string& text) {
    return toQt(text);
}
// The cast selects QJsonValue's qint64 constructor; where std::int64_t is another type, the
// conversion would be ambiguous. A record field of a new type needs an overload both here and in
// `assign`.
QJsonValue toJson(std::int64_t number) {
    return static_cast<qint64>(number);
}
QJsonValue toJson(bool flag) {
    return flag;
}

void assign(std::string& text, const QJsonValue& value) {
    text = value.toString().toStdString();
}
void assign(std::int64_t& number, const QJsonValue& value) {
    number = value.toInteger();
}
void assign(bool& flag, const QJsonValue& value) {
    flag = value.toBool();
}

// The records are only read, but the list can't be const because `fields` is a non-const method.
std::string writeList(auto& records) {
    QJsonArray list;
    for (auto& record : records) {
        QJsonObject object;
        record.fields([&](const char* name, const auto& field) { object[name] = toJson(field); });
        list.append(object);
    }
    return QJsonDocument(list).toJson().toStdString();
}

void readList(auto& records, const std::string& text) {
    for (const QJsonValue object : QJsonDocument::fromJson(QByteArray::fromStdString(text)).array()) {
        // A name that the file lacks yields an undefined value, which sets the field to empty, 0
        // or false and not to the record's own default. A stored mark without "liked" would thus
        // read as a dislike.
        records.emplace_back().fields([&](const char* name, auto& field) { assign(field, object[name]); });
    }
}

/// Far cheaper than a public server could afford: every request of a test checks a password.
std::string hashPassword(const std::string& password) {
    char hash[crypto_pwhash_STRBYTES];
    // Limits the memory to 1 MiB. The resulting string carries its own salt and parameters, so
    // logIn needs nothing else to verify a password.
    if (crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_MIN, 1 << 20) != 0) {
        throw std::bad_alloc();
    }
    return hash;
}

std::map<BookId, std::string> genresOf(const std::string& bestList) {
    std::map<BookId, std::string> genres;
    for (const QJsonValue shelf : readEscapedJson(bestList).object()) {
        for (const QJsonValue entry : shelf.toArray()) {
            // Going through QVariant accepts an id written as a number or as a string. If several
            // shelves hold the same id, the last one visited decides.
            genres[entry["id"].toVariant().toLongLong()] = entry["genre"].toString().toStdString();
        }
    }
    return genres;
}

}  // namespace

// Pairs each vector with its file for both reading and saving. A renamed file would leave the data
// stored under the old name unread.
void Library::forEachList(auto visit) {
    visit("accounts.json", accounts);
    visit("books.json", books);
    visit("comments.json", comments);
    visit("marks.json", marks);
    visit("translations.json", translations);
}

Library::Library(const std::filesystem::path& directory) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium does not start.");
    if (directory.empty()) return;
    // Has to precede the first `load`, which dereferences `files_`.
    files_.emplace(DirectoryPaths{.documents = directory});
    forEachList([this](const char* name, auto& records) { readList(records, load(name)); });
    // Book::fields leaves the pages out, so they are fetched here, once the ids are known.
    for (Book& book : books) book.pages = load(pagesFile(book.id));
    nextBookId_ = std::max(nextBookId_, toInteger(load(kNextIdFile)));
}

bool Library::save() {
    if (!files_) return true;
    bool saved = store(kNextIdFile, std::to_string(nextBookId_));
    // `&=` doesn't short-circuit, so one failed file doesn't keep the others from being written.
    for (const Book& book : books) saved &= store(pagesFile(book.id), book.pages);
    forEachList([&](const char* name, auto& records) { saved &= store(name, writeList(records)); });
    return saved;
}

void Library::shelve(const std::filesystem::path& folder) {
    const Files source({.bundle = folder});
    const auto read = [&](const std::string& name) {
        return source.read(Directory::Bundle, name).value_or("");
    };
    std::map<BookId, std::string> genres = genresOf(read("best.json"));

    for (const std::string& name : source.list(Directory::Bundle)) {
        // "story12" gives 12. Its companions are then read by name: "story12name", "story12cover"
        // and "commentsstory12".
        const BookId id = name.starts_with("story") ? toInteger(name.substr(5)) : 0;
        if (id == 0) continue;
        Book* const found = findBook(id);
        const bool isNew = !found;
        // addBook may move the vector, so the book is looked up afresh for each file. The
        // reference stays good for the rest of the turn, as only `comments` grows after this.
        Book& book = found ? *found : addBook({.id = id});
        book.pages = read(name);
        book.name = read(name + "name");
        book.cover = read(name + "cover");
        // A book that "best.json" doesn't list ends up with an empty genre, even if it had one
        // before.
        book.genre = genres[id];
        // A known book already has its shipped comments; adding them again would double them each
        // time the folder is shelved.
        if (!isNew) continue;

        // The vault lists the newest first.
        const QJsonArray shipped = readEscapedJson(read("comments" + name)).array();
        // Three comments are added in the order 2, 1, 0, which puts the oldest first, as in the
        // rest of `comments`.
        for (qsizetype i = shipped.size(); i-- > 0;) {
            const QJsonValue options = shipped[i]["options"];
            comments.push_back({
                .book = id,
                .text = shipped[i]["text"].toString().toStdString(),
                .userId = shipped[i]["user_id"].toString().toStdString(),
                .username = shipped[i]["username"].toString().toStdString(),
                .options =
                    options.isString() ? options.toString().toStdString() : escapedJson(options.toObject()),
            });
        }
    }
}

Account& Library::addAccount(const std::string& email, const std::string& password, const std::string& name) {
    // The first account gets 1, so no account has the 0 that marks books without one. The ids stay
    // unique only as long as accounts are never erased.
    const auto id = std::ssize(accounts) + 1;
    return accounts.emplace_back(
        Account{.id = id, .email = email, .name = name, .passwordHash = hashPassword(password)});
}

Account* Library::findAccount(std::string_view email) {
    const auto found = std::ranges::find(accounts, email, &Account::email);
    return found == accounts.end() ? nullptr : &*found;
}

Account* Library::logIn(std::string_view email, const std::string& password) {
    Account* account = findAccount(email);
    if (!account) return nullptr;
    const bool matches =
        crypto_pwhash_str_verify(account->passwordHash.c_str(), password.data(), password.size()) == 0;
    return matches ? account : nullptr;
}

Book& Library::addBook(Book book) {
    if (book.id == 0) book.id = nextBookId_;
    // Also steps past ids given by the caller: with 5001 next, adding book 5010 makes it 5011,
    // while adding book 12 leaves it at 5001.
    nextBookId_ = std::max(nextBookId_, book.id + 1);
    return books.emplace_back(std::move(book));
}

Book* Library::findBook(BookId id) {
    const auto found = std::ranges::find(books, id, &Book::id);
    return found == books.end() ? nullptr : &*found;
}

void Library::removeBook(BookId id) {
    std::erase_if(books, [id](const Book& book) { return book.id == id; });
    std::erase_if(comments, [id](const Comment& comment) { return comment.book == id; });
    std::erase_if(marks, [id](const Mark& mark) { return mark.book == id; });
    if (files_) files_->remove(Directory::Documents, pagesFile(id));
}

std::string Library::load(const std::string& name) {
    std::string content = files_->read(Directory::Documents, name).value_or("");
    stored_[name] = std::hash<std::string>()(content);
    return content;
}

bool Library::store(const std::string& name, const std::string& content) {
    const std::size_t hash = std::hash<std::string>()(content);
    if (stored_[name] == hash) return true;
    if (!files_->write(Directory::Documents, name, content)) return false;
    // Noted only after a successful write, so that the next save tries a failed file again.
    stored_[name] = hash;
    return true;
}

}  // namespace moon::stand_in
