// Accounts, comments, likes, counters and the crowd translation.

#include <algorithm>

#include "support/server/operations.h"
#include "support/server/wire.h"

namespace moon::stand_in {
namespace {

constexpr std::int64_t kMostPerReport = 1'000'000;

// Binds the installation only if the account has none yet; replacing it is left to the
// "get_my_books_new" operation. The name and the id are laid over the stored profile, so the
// account's own values win over what the app once sent.
std::string logIn(const Call& call) {
    Account* account = call.account();
    if (!account) return "no";
    if (account->userId.empty()) account->userId = call["userId"];
    QJsonObject profile = readEscapedJson(account->profile).object();
    profile["username"] = toQt(account->name);
    profile["userIdGen3"] = toQt(account->userId);
    return escapedJson(profile);
}

std::string signUp(const Call& call) {
    // The guest's name has no "@", so nobody can take it.
    if (call["email"].find('@') == std::string::npos || call.library.findAccount(call["email"])) return "no";
    // The new account belongs to the installation that signed up, so its comments are recognised
    // as the author's without a login first.
    call.library.addAccount(call["email"], call["pass"], call["name"]).userId = call["userId"];
    return "ok";
}

/// Answers as a server would that had sent the letter.
std::string restorePassword(const Call& call) {
    return call.library.findAccount(call["email"]) ? "yes" : "no";
}

std::string loadComments(const Call& call) {
    QJsonArray list;
    for (const Comment& comment : call.library.comments) {
        if (comment.book != toInteger(call["id"])) continue;
        QJsonObject entry{{"text", toQt(comment.text)},
                          {"user_id", toQt(comment.userId)},
                          {"username", toQt(comment.username)},
                          {"options", toQt(comment.options)}};
        // Only a reply to someone carries this key.
        if (!comment.targetUser.empty()) entry["target_user"] = toQt(comment.targetUser);
        // Comments are stored oldest first, so prepending puts the newest at the top.
        list.prepend(entry);
    }
    return escapedJson(list);
}

std::string loadReplies(const Call& call) {
    QJsonArray list;
    for (Comment& comment : call.library.comments) {
        // A comment that isn't a reply has an empty target. Without the first test, a request
        // lacking "userId" would collect all of those.
        if (comment.targetUser.empty() || comment.targetUser != call["userId"]) continue;
        // Comes after the test of the target, so that asking marks only the asker's own replies as
        // told. A second request gets none of them again.
        if (std::exchange(comment.toldToTarget, true)) continue;
        list.append(QJsonObject{{"book_id", qint64{comment.book}}, {"text", toQt(comment.text)}});
    }
    return escapedJson(list);
}

std::string createComment(const Call& call) {
    const Book* book = call.book("bookId");
    if (!book) return "no";
    // Who is an author or a moderator is not the writer's to say.
    QJsonObject options = readEscapedJson(call["options"]).object();
    options.remove("is_moderator");
    options.remove("is_author");
    const bool isAuthor = call.comesFromAuthorOf(*book);
    // Set only when true, so other comments carry no such key at all.
    if (isAuthor) options["is_author"] = true;
    call.library.comments.push_back({.book = book->id,
                                     .text = call["text"],
                                     .userId = call["userId"],
                                     .username = call["username"],
                                     .targetUser = call["targetUser"],
                                     .options = escapedJson(options),
                                     .toldToAuthor = isAuthor});
    return "ok";
}

// Replaces the reader's earlier mark on the book. Liking twice therefore counts once, and a
// dislike takes back a former like.
std::string setMark(const Call& call, Mark mark) {
    const Book* book = call.book();
    if (!book) return "no";
    mark.book = book->id;
    mark.userId = call["userId"];
    std::erase_if(call.library.marks,
                  [&](const Mark& old) { return old.book == mark.book && old.userId == mark.userId; });
    call.library.marks.push_back(mark);
    return "ok";
}

std::string like(const Call& call) {
    // `liked` keeps its default of true, so a super like is a like too.
    return setMark(call, {.superLiked = call["isSuperLike"] == "1"});
}

std::string dislike(const Call& call) {
    return setMark(call, {.liked = false});
}

// Adds to the counter that the member pointer selects. The clamp makes every report count for at
// least 1 and at most kMostPerReport: 0 and -5 both add 1, and 2,000,000 adds 1,000,000. A counter
// therefore never goes down through a report.
std::string count(const Call& call, std::int64_t Book::*counter, std::int64_t amount) {
    Book* book = call.book();
    if (!book) return "no";
    book->*counter += std::clamp<std::int64_t>(amount, 1, kMostPerReport);
    return "ok";
}

std::string addView(const Call& call) {
    return count(call, &Book::views, 1);
}

std::string addFreeViews(const Call& call) {
    return count(call, &Book::freeviews, toInteger(call["count"]));
}

/// An item that is no number, such as an ad, earns one.
std::string addEarnings(const Call& call) {
    return count(call, &Book::earnings, toInteger(call["item"]));
}

std::string views(const Call& call) {
    const Book* book = call.book();
    // An unknown book answers "0" here, not "no" as in most operations.
    return std::to_string(book ? book->views : 0);
}

// Lists the titles that still lack a translation into the requested language. One saved
// translation is enough to take a book off the list for that language, while others still see it.
// Drafts are left out, but books in testing are included.
std::string untranslatedTitles(const Call& call) {
    QJsonArray list;
    for (const Book& book : call.library.books) {
        const bool translated =
            std::ranges::any_of(call.library.translations, [&](const TitleTranslation& title) {
                return title.book == book.id && title.language == call["language"];
            });
        if (translated || book.state == Book::kInProgress) continue;
        list.append(QJsonObject{{"id", qint64{book.id}}, {"text", toQt(book.name)}});
    }
    return escapedJson(list);
}

std::string saveTitle(const Call& call) {
    const Book* book = call.book();
    if (!book) return "no";
    // The values follow the order of the struct's members: book, language, text. Earlier
    // translations are kept, so a book may have several in one language.
    call.library.translations.push_back({book->id, call["language"], call["text"]});
    return "ok";
}

// Each path is tied to its handler here, so a new handler can't be reached until it has an entry.
// `like` and `dislike` are separate paths that both end in setMark.
constexpr Operation kOperations[] = {
    {"try_login", logIn},
    {"try_register", signUp},
    {"password_restore", restorePassword},
    {"try_load_comment_new", loadComments},
    {"try_load_comment_answers", loadReplies},
    {"try_create_comment", createComment},
    {"try_create_like", like},
    {"try_create_dislike_new", dislike},
    {"incrementStoryViews", addView},
    {"try_add_freeview", addFreeViews},
    {"try_add_silver", addEarnings},
    {"getStoryViews", views},
    {"try_load_empty_locale_string", untranslatedTitles},
    {"try_save_locale_string", saveTitle},
};

}  // namespace

// Points into an array with static storage, so callers may keep it.
std::span<const Operation> readerOperations() {
    return kOperations;
}

}  // namespace moon::stand_in
