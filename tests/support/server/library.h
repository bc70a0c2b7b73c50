#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "support/server/records.h"

namespace moon::stand_in {

/// All that the stand-in server knows. Pointers and references into it hold until the next addition.
class Library {
public:
    /// Reads what `directory` holds. With an empty path, everything lives in memory only.
    explicit Library(const std::filesystem::path& directory);

    /// Writes what has changed. False when something could not be written.
    bool save();

    /// Takes in the books of a folder laid out like the bundle's vault, in place of earlier copies.
    /// Their genres come from its "best.json".
    void shelve(const std::filesystem::path& folder);

    Account& addAccount(const std::string& email, const std::string& password, const std::string& name);
    Account* findAccount(std::string_view email);
    /// Null for a wrong pair.
    Account* logIn(std::string_view email, const std::string& password);

    Book& addBook(Book book);
    Book* findBook(BookId id);
    /// With its comments and marks.
    void removeBook(BookId id);

    std::vector<Account> accounts;
    std::vector<Book> books;
    std::vector<Comment> comments;
    std::vector<Mark> marks;
    std::vector<TitleTranslation> translations;

private:
    void forEachList(auto visit);
    std::string load(const std::string& name);
    bool store(const std::string& name, const std::string& content);

    std::optional<Files> files_;
    /// File name → the hash of its content, to tell what has changed.
    std::map<std::string, std::size_t> stored_;
    /// Ids are never given twice: readers' devices keep their copies and saves by id.
    BookId nextBookId_ = 5001;
};

}  // namespace moon::stand_in
