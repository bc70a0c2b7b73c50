#include "bundle/books/books.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "bundle/books/book_compiler.h"
#include "bundle/content_links.h"
#include "bundle/files.h"
#include "bundle/svg.h"

namespace moon::bundle {

namespace fs = std::filesystem;

namespace {

constexpr char kPublished[] = "2";

std::string escapedJson(const QJsonDocument& document) {
    QByteArray text = document.toJson(QJsonDocument::Compact);
    // Applies to the finished JSON, so its own escapes change too: a line break, written as a
    // backslash and n, becomes "<s>n". No replacement contains a character that a later one looks
    // for.
    return text.replace('\\', "<s>").replace('&', "<amp>").replace('+', "<plus>").toStdString();
}

/// A folder of book files with the catalogue that lists them by genre.
class Vault {
public:
    explicit Vault(fs::path folder) : folder_(std::move(folder)) {}

    void add(const BookSource& book, BookCompiler& compiler) {
        const std::string story = "story" + book.id();
        const QJsonArray pages = compiler.pages(Language::Russian);
        const std::string json = escapedJson(QJsonDocument(pages));
        // Besides giving the link, this notes the cover among the compiler's pictures, so it must
        // run before buildBooks() reads them. An error in the Russian pages or the cover comes
        // before the book's first file is written.
        const QString cover = compiler.coverLink();
        writeFile(folder_ / story, json);
        writeFile(folder_ / (story + "name"), book.title.toStdString());
        writeFile(folder_ / (story + "cover"), cover.toStdString());
        if (book.translated) {
            writeFile(folder_ / (story + "_en"),
                      escapedJson(QJsonDocument(compiler.pages(Language::English))));
        }

        // This is a copy of the shelf, empty for a new genre, so it has to be stored back after
        // the append.
        QJsonArray shelf = shelves_[book.genre].toArray();
        // The folder's name must begin with a number, or std::stoi throws. "len" counts the code
        // points of the escaped Russian JSON, not its bytes, and "first_page" holds the whole
        // first page.
        shelf.append(QJsonObject{{"id", std::stoi(book.id())},
                                 {"name", book.title},
                                 {"state", kPublished},
                                 {"likes", 0},
                                 {"dislikes", 0},
                                 {"len", QString::fromStdString(json).toUcs4().size()},
                                 {"cover", cover},
                                 {"genre", book.genre},
                                 {"first_page", pages.first()}});
        shelves_[book.genre] = shelf;
    }

    void writeCatalogue() const {
        writeFile(folder_ / "best.json", QJsonDocument(shelves_).toJson().toStdString());

        QJsonArray promo;
        // A shelf comes into being with its first book, so first() always finds one.
        for (const auto& shelf : shelves_) promo.append(shelf.toArray().first());
        writeFile(folder_ / "promo.json", QJsonDocument(promo).toJson().toStdString());
    }

private:
    fs::path folder_;
    QJsonObject shelves_;
};

}  // namespace

void buildBooks(const Folders& folders) {
    Vault shipped(folders.bundle / "vault");
    Vault standIn(folders.bundle.parent_path() / "stand-in-books");
    std::set<std::string> links;
    for (const fs::path& file : filesBelow(folders.content / "books", ".txt")) {
        // Other text files belong to the book whose folder they are in and are read with it.
        if (file.filename() != "book.txt") continue;
        const BookSource book = readBookSource(file.parent_path());
        BookCompiler compiler(book, folders.content / "sounds");
        (book.shipped ? shipped : standIn).add(book, compiler);
        // Can be tested only after add(), because compiling is what finds the links.
        if (!book.shipped && !(compiler.pictures().empty() && compiler.sounds().empty())) {
            throw BuildError(file, "a book that does not ship has nowhere to keep pictures and sounds");
        }
        for (const auto& [link, svg] : compiler.pictures()) {
            writeFile(folders.bundle / "super_vault" / shippedName(link), renderPicture(svg));
            links.insert(link);
        }
        links.insert(compiler.sounds().begin(), compiler.sounds().end());
    }
    // Both catalogues are written even when no book went into them.
    shipped.writeCatalogue();
    standIn.writeCatalogue();

    std::string contentList;
    // The set is sorted, so the list has a stable order and names a sound shared by two books
    // once.
    for (const std::string& link : links) contentList += shippedName(link) + '\n';
    writeFile(folders.bundle / "vault/contentList", contentList);
}

}  // namespace moon::bundle
