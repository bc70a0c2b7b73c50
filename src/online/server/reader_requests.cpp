#include "online/server/reader_requests.h"

#include <algorithm>

#include "core/core.h"
#include "core/main.h"
#include "engine/stories.h"
#include "online/catalogue/catalogue.h"
#include "script/json.h"
#include "script/text.h"

namespace moon {
namespace {

constexpr Seconds kTimeBeforeLikes = 3600s;
constexpr Milliseconds kEarningsDelay = 1000ms;

std::string onOneLine(std::string_view text) {
    std::string line = krumoReplace(text, "\r\n", " ").text;
    std::ranges::replace_if(
        line, [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return line;
}

}  // namespace

void ReaderRequests::loadComments(BookId book, const std::function<void(Table)>& done) {
    transport_.send({
        .http = transport_.prefixed("try_load_comment_new", {{"id", std::to_string(book)}}),
        .newest = Newest::Yields,
        .onAnswer = [this, done](const HttpAnswer& answer) { done(decodeAnswer(m.lua, answer).asTable()); },
        .giveUp = transport_.alertGiveUp("loadComments", bound(done, {})),
    });
}

void ReaderRequests::loadCommentsAnswers(const std::function<void(std::vector<CommentReply>)>& done) {
    transport_.send({
        .http = transport_.prefixed("try_load_comment_answers",
                                    {{"userId", m.profile.userIdGen3().value_or("0")}}),
        // The shelves ask on their own, so a retry must not drop the book that the reader has opened since.
        .newest = Newest::Ignores,
        .askedByReader = false,
        .onAnswer =
            [this, done](const HttpAnswer& answer) {
                done(CommentReply::readList(decodeAnswer(m.lua, answer)));
            },
        // Without an answer nothing is known of replies, so nothing is said of them.
        .giveUp = transport_.listGiveUp({}),
    });
}

void ReaderRequests::createNewComment(NewComment comment, const Callback& done) {
    m.profile.alwaysFreshComments.set(true);
    form::Fields fields{{"bookId", std::to_string(comment.book)}, {"text", onOneLine(comment.text)}};
    if (comment.targetUser) fields.emplace_back("targetUser", *comment.targetUser);
    fields.emplace_back("options", json::encode(comment.options));
    if (comment.username) fields.emplace_back("username", *comment.username);

    const auto confirm = [this, comment, done](const HttpAnswer&) {
        if (comment.options["id"].toInt() != kFirstPage) {
            m.alerts.showAlert(m.Rus("Готово"),
                               m.Rus("Готово. Автор получит ваше сообщение на этой странице."),
                               {m.Rus("Ок")});
        }
        if (done) done();
        if (m.book.storyName() == storyNameOf(comment.book)) {
            m.storage.saveJson(book_key::comments(m.book.storyName()), m.book.comments);
        }
    };
    transport_.send({
        .http = transport_.prefixed("try_create_comment", fields),
        .retries = false,
        .accepts = &HttpAnswer::succeeded,
        .onAnswer = confirm,
        .giveUp = transport_.alertGiveUp("createNewComment", done),
    });
}

void ReaderRequests::createNewLike(BookId book, Like kind) {
    if (!likesCount()) return;
    const bool isSuper = kind == Like::Super;
    m.profile.favorite_authors().set(m.profile.curentBookAuthorId().value_or("0"), true);
    if (isSuper) tryAddSilver(book, "ad");
    transport_.send({
        .http = transport_.prefixed("try_create_like",
                                    {{"id", std::to_string(book)}, {"isSuperLike", isSuper ? "1" : "0"}}),
        .accepts = &HttpAnswer::succeeded,
        .giveUp = undoMarkAndAlert(book, kind, isSuper ? "createNewSuperLike" : "createNewLike"),
    });
}

void ReaderRequests::createNewDisLike(BookId book) {
    if (!likesCount()) return;
    transport_.send({
        .http = transport_.prefixed("try_create_dislike_new", {{"id", std::to_string(book)}}),
        .newest = Newest::Overtakes,
        .accepts = &HttpAnswer::succeeded,
        .giveUp = undoMarkAndAlert(book, Like::Ordinary, "createNewDisLike"),
    });
}

void ReaderRequests::tryAddViews(BookId book, int count) {
    transport_.send({
        .http = transport_.prefixed("try_add_freeview",
                                    {{"id", std::to_string(book)}, {"count", std::to_string(count)}}),
        .newest = Newest::Overtakes,
    });
}

void ReaderRequests::tryAddSilver(BookId book, const std::string& item) {
    transport_.send({
        .http = transport_.prefixed("try_add_silver", {{"id", std::to_string(book)}, {"item", item}}),
        .newest = Newest::Overtakes,
        .delay = kEarningsDelay,
    });
}

void ReaderRequests::getStoryViews(BookId book) {
    transport_.send({
        .http = transport_.prefixed("getStoryViews", {{"id", std::to_string(book)}}),
        .answerShowsServerWell = false,
        .askedByReader = false,
        .onAnswer =
            [this, book](const HttpAnswer& answer) {
                if (answer.succeeded() && m.book.bookId() == book) m.book.storyViews = answer.body;
            },
        .giveUp = transport_.alertGiveUp("getStoryViews"),
    });
}

void ReaderRequests::incrementStoryViews(BookId book) {
    if (m.catalogue.lastAllBooksCommand == ListCommand::MyBooks || m.book.canEdit) return;
    transport_.send({
        .http = transport_.prefixed("incrementStoryViews", {{"id", std::to_string(book)}}),
        .answerShowsServerWell = false,
        .askedByReader = false,
        .giveUp = transport_.alertGiveUp("incrementStoryViews"),
    });
}

bool ReaderRequests::likesCount() const {
    return m.storage.loadNumber(kTotalTimeInApp).value_or(0) >= kTimeBeforeLikes.count();
}

Callback ReaderRequests::undoMarkAndAlert(BookId book, Like kind, const std::string& operation) {
    return [this, book, isSuper = kind == Like::Super, operation] {
        // The reader may have gone on to another book during the retries.
        if (m.book.bookId() == book) (isSuper ? m.book.superLike : m.book.like) = 0;
        m.storage.saveData(storyNameOf(book) + (isSuper ? book_key::superLike : book_key::like), 0);
        transport_.alert({.operation = operation});
    };
}

}  // namespace moon
