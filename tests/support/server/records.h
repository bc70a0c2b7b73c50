#pragma once

#include <cstdint>
#include <string>

#include "core/book_id.h"

/// What the stand-in server keeps. Each record names its stored fields in `fields`.
namespace moon::stand_in {

struct Account {
    /// The author id of the account's books.
    std::int64_t id = 0;
    std::string email;
    std::string name;
    std::string passwordHash;
    /// The installation that used the account last. Comments and `isAuthor` carry no other proof.
    std::string userId;
    /// As the app sent it last, in escaped JSON.
    std::string profile;

    void fields(auto visit) {
        visit("id", id);
        visit("email", email);
        visit("name", name);
        visit("passwordHash", passwordHash);
        visit("userId", userId);
        visit("profile", profile);
    }
};

struct Book {
    static constexpr int kInProgress = 0;
    static constexpr int kTesting = 1;
    static constexpr int kPublished = 2;

    /// 0 takes the next free one.
    BookId id = 0;
    std::string name;
    /// Escaped JSON, as it was uploaded; empty for a book that was never saved. Has a file of its own.
    std::string pages;
    std::int64_t state = kPublished;
    std::string genre;
    std::string cover;
    /// Empty for a book that is listed in every language.
    std::string language;
    /// An account's id; 0 for the maker's own books.
    std::int64_t author = 0;
    std::int64_t views = 0;
    std::int64_t freeviews = 0;
    std::int64_t earnings = 0;

    void fields(auto visit) {
        visit("id", id);
        visit("name", name);
        visit("state", state);
        visit("genre", genre);
        visit("cover", cover);
        visit("language", language);
        visit("author", author);
        visit("views", views);
        visit("freeviews", freeviews);
        visit("earnings", earnings);
    }
};

struct Comment {
    BookId book = 0;
    std::string text;
    std::string userId;
    std::string username;
    std::string targetUser;
    /// Escaped JSON.
    std::string options;
    /// News is told once.
    bool toldToAuthor = false;
    bool toldToTarget = false;

    void fields(auto visit) {
        visit("book", book);
        visit("text", text);
        visit("userId", userId);
        visit("username", username);
        visit("targetUser", targetUser);
        visit("options", options);
        visit("toldToAuthor", toldToAuthor);
        visit("toldToTarget", toldToTarget);
    }
};

/// A reader's opinion of a book; there is one at most.
struct Mark {
    BookId book = 0;
    std::string userId;
    bool liked = true;
    bool superLiked = false;

    void fields(auto visit) {
        visit("book", book);
        visit("userId", userId);
        visit("liked", liked);
        visit("superLiked", superLiked);
    }
};

/// What the crowd translates here are the titles of the books.
struct TitleTranslation {
    BookId book = 0;
    std::string language;
    std::string text;

    void fields(auto visit) {
        visit("book", book);
        visit("language", language);
        visit("text", text);
    }
};

}  // namespace moon::stand_in
