/*
 * Builds the posts for comments, marks, views and earnings, and settles what the device does with
 * each outcome. New marks and comments go through sendAsWaiting, which records them in `waiting_`
 * before they are sent and strikes them off on an answer or a give-up. What is still recorded
 * later goes out through sendWaiting: marks straight away, comments only after a look at the
 * server's list. undoMark is the shared way back for a mark that was not taken. The remaining
 * requests leave no record.
 */
#include "online/server/reader_requests.h"

#include <algorithm>

#include "core/core.h"
#include "core/main.h"
#include "engine/stories.h"
#include "online/catalogue/catalogue.h"
#include "online/server/answer_shapes.h"
#include "script/json.h"
#include "script/text.h"

namespace moon {
namespace {

constexpr Seconds kTimeBeforeLikes = 3600s;
constexpr Milliseconds kEarningsDelay = 1000ms;

// The pair "\r\n" is replaced first so that it becomes one space: "a\r\nb\nc" gives "a b c", where
// going character by character alone would leave two spaces after the a. The result is also what
// waits on the device and what sendUnlessListed looks for among the server's comments.
std::string onOneLine(std::string_view text) {
    std::string line = krumoReplace(text, "\r\n", " ").text;
    std::ranges::replace_if(
        line, [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return line;
}

}  // namespace

ReaderRequests::ReaderRequests(Main& m, Transport& transport)
    : m(m), transport_(transport), waiting_(m.lua, m.storage) {}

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
    // Set before the request goes out, and not taken back if it gives up.
    m.profile.alwaysFreshComments.set(true);
    form::Fields fields{{"bookId", std::to_string(comment.book)}, {"text", onOneLine(comment.text)}};
    // An absent target or username is left out of the form, not sent as an empty field.
    if (comment.targetUser) fields.emplace_back("targetUser", *comment.targetUser);
    fields.emplace_back("options", json::encode(comment.options));
    if (comment.username) fields.emplace_back("username", *comment.username);

    const auto confirm = [this, comment, done](const HttpAnswer&) {
        if (comment.options["id"].toInt() != kFirstPage) {
            m.alerts.showAlert(m.Rus("Готово"),
                               m.Rus("Готово. Автор получит ваше сообщение на этой странице."),
                               {m.Rus("Ок")});
        }
        // `done` runs before the list is stored, so a change it makes to the open book's comments
        // is saved too. By now the reader may be in another book; the check below then skips the
        // save, since `m.book.comments` belongs to that other book.
        if (done) done();
        if (m.book.storyName() == storyNameOf(comment.book)) {
            m.storage.saveJson(book_key::comments(m.book.storyName()), m.book.comments);
        }
    };
    sendAsWaiting(
        {.path = "try_create_comment", .fields = fields, .book = comment.book, .mark = Mark::Comment},
        {.retries = false, .onAnswer = confirm, .giveUp = transport_.alertGiveUp("createNewComment", done)});
}

// Until likes count, this returns before anything is sent or recorded. A super-like is recorded
// with price 1 and an ordinary like with price 0; the price stays in the waiting record, so that
// undoMark can give it back even when the request is refused in a later run.
void ReaderRequests::createNewLike(BookId book, Like kind) {
    if (!likesCount()) return;
    const bool isSuper = kind == Like::Super;
    m.profile.favorite_authors().set(m.profile.curentBookAuthorId().value_or("0"), true);
    if (isSuper) tryAddSilver(book, "ad");
    const Mark mark = isSuper ? Mark::SuperLike : Mark::Like;
    const int price = isSuper ? 1 : 0;
    sendAsWaiting(
        {.path = "try_create_like",
         .fields = {{"id", std::to_string(book)}, {"isSuperLike", isSuper ? "1" : "0"}},
         .book = book,
         .mark = mark,
         .price = price},
        {.giveUp = [this, book, mark, price, operation = isSuper ? "createNewSuperLike" : "createNewLike"] {
            undoMark(book, mark, price);
            transport_.alert({.operation = operation});
        }});
}

// A dislike has no price, and undoing it clears the same field and key as an ordinary like.
void ReaderRequests::createNewDisLike(BookId book) {
    if (!likesCount()) return;
    sendAsWaiting({.path = "try_create_dislike_new",
                   .fields = {{"id", std::to_string(book)}},
                   .book = book,
                   .mark = Mark::Dislike},
                  {.newest = Newest::Overtakes, .giveUp = [this, book] {
                       undoMark(book, Mark::Dislike, 0);
                       transport_.alert({.operation = "createNewDisLike"});
                   }});
}

void ReaderRequests::sendWaiting() {
    for (const WaitingRequest& request : waiting_.takeForSending()) {
        request.mark == Mark::Comment ? sendUnlessListed(request) : sendAgain(request);
    }
}

// Failure here calls `landed` where a first sending calls `remove`, so the record outlives it.
// Only a useful answer or a refusal takes the record away. The callbacks hold copies of the id and
// the request, because they run after the loop in sendWaiting has moved on.
void ReaderRequests::sendAgain(const WaitingRequest& request) {
    const int id = request.id;
    transport_.send({
        .http = transport_.prefixed(request.path, request.fields),
        // One try for each chance; a failure waits for the next one.
        .retries = false,
        .onAnswer = [this, id](const HttpAnswer&) { waiting_.remove(id); },
        .onRefused =
            [this, id, request](const HttpAnswer& answer) {
                // The server has heard it and will not take it: the device takes it back too. Any
                // other answer of no use waits for the next chance.
                if (answer.succeeded()) return waiting_.landed(id);
                waiting_.remove(id);
                undoMark(request.book, request.mark, request.price);
            },
        .giveUp = [this, id] { waiting_.landed(id); },
    });
}

// A comment in the book's list with the same writer and the same text means that this one has
// arrived, and its record goes; no match leads to sendAgain. When the list cannot be had, or the
// answer is no table, nothing is proved either way, so the record stays for another chance.
void ReaderRequests::sendUnlessListed(const WaitingRequest& request) {
    // A kill may have come after the server took the comment and before its answer: a comment
    // sent twice would stand twice in the list. A mark sent twice is still one mark.
    const auto field = [&request](std::string_view name) {
        // The fields are a sequence of pairs, not a map, so the name is searched for and the first
        // match counts. A name that is not there gives an empty text.
        const auto found =
            std::ranges::find(request.fields, name, &std::pair<std::string, std::string>::first);
        return found == request.fields.end() ? std::string() : found->second;
    };
    // The text is taken out of the request now, but the writer's id is read when the list arrives.
    // Both are compared as text, since the profile keeps the id as a string while JSON may carry a
    // number.
    const auto listed = [this, text = field("text")](const Table& comments) {
        const std::string writer = m.profile.userIdGen3().value_or("");
        return std::ranges::any_of(comments.values(), [&](const Value& comment) {
            return comment["user_id"].toText() == writer && comment["text"].toText() == text;
        });
    };
    transport_.send({
        .http = transport_.prefixed("try_load_comment_new", {{"id", std::to_string(request.book)}}),
        .retries = false,
        .onAnswer =
            [this, request, listed](const HttpAnswer& answer) {
                const Table comments = decodeAnswer(m.lua, answer).asTable();
                if (!comments) return waiting_.landed(request.id);
                listed(comments) ? waiting_.remove(request.id) : sendAgain(request);
            },
        .giveUp = [this, id = request.id] { waiting_.landed(id); },
    });
}

// The post is built first, because the request is then moved into `waiting_`. The record is made
// before the send, so a kill in between still leaves something to send later. The frame's
// callbacks are wrapped to remove the record before the caller's own callback runs; a new way for
// a request to end needs the same wrapping if it is to settle the record.
void ReaderRequests::sendAsWaiting(WaitingRequest request, ServerRequest frame) {
    frame.http = transport_.prefixed(request.path, request.fields);
    const int id = waiting_.add(std::move(request));
    frame.onAnswer = [this, id, then = std::move(frame.onAnswer)](const HttpAnswer& answer) {
        waiting_.remove(id);
        if (then) then(answer);
    };
    frame.giveUp = [this, id, then = std::move(frame.giveUp)] {
        waiting_.remove(id);
        if (then) then();
    };
    transport_.send(std::move(frame));
}

void ReaderRequests::tryAddViews(BookId book, int count) {
    transport_.send({
        .http = transport_.prefixed("try_add_freeview",
                                    {{"id", std::to_string(book)}, {"count", std::to_string(count)}}),
        .newest = Newest::Overtakes,
    });
}

// The delay is waited out before each try and not just the first, as Transport::attempt applies it
// every time.
void ReaderRequests::tryAddSilver(BookId book, const std::string& item) {
    transport_.send({
        .http = transport_.prefixed("try_add_silver", {{"id", std::to_string(book)}, {"item", item}}),
        .newest = Newest::Overtakes,
        .delay = kEarningsDelay,
    });
}

// The count is kept as the answer's plain text, and only if the same book is still open when it
// comes. The alert passed as the give-up turns into a quiet one because `askedByReader` is false.
// A good answer here does not clear `serverNotAvailable`.
void ReaderRequests::getStoryViews(BookId book) {
    transport_.send({
        .http = transport_.prefixed("getStoryViews", {{"id", std::to_string(book)}}),
        .answerShowsServerWell = false,
        .askedByReader = false,
        .onAnswer =
            [this, book](const HttpAnswer& answer) {
                if (m.book.bookId() == book) m.book.storyViews = answer.body;
            },
        // The count shown stays as it was.
        .onRefused = ignoreAnswer,
        .giveUp = transport_.alertGiveUp("getStoryViews"),
    });
}

// The last list asked for counts as well as the right to edit: after the author's own list nothing
// is sent, whichever book is open.
void ReaderRequests::incrementStoryViews(BookId book) {
    if (m.catalogue.lastAllBooksCommand == ListCommand::MyBooks || m.book.canEdit) return;
    transport_.send({
        .http = transport_.prefixed("incrementStoryViews", {{"id", std::to_string(book)}}),
        .answerShowsServerWell = false,
        .askedByReader = false,
        .giveUp = transport_.alertGiveUp("incrementStoryViews"),
    });
}

// With no stored time the reader counts as having spent 0 seconds. At 3599 seconds likes do not
// count yet, at 3600 they do.
bool ReaderRequests::likesCount() const {
    return m.storage.loadNumber(kTotalTimeInApp).value_or(0) >= kTimeBeforeLikes.count();
}

// The stored mark is cleared for the book that the request names, open or not, while the fields in
// memory change only if that book is the open one. Undoing a super-like of price 1 takes
// `superLikesCount` from 4 to 5 and updates the profile; price 0 leaves the profile alone. A
// comment has no mark to clear and returns at once.
void ReaderRequests::undoMark(BookId book, Mark mark, int price) {
    if (mark == Mark::Comment) return;
    const bool isSuper = mark == Mark::SuperLike;
    // The reader may have gone on to another book during the retries.
    if (m.book.bookId() == book) (isSuper ? m.book.superLike : m.book.like) = 0;
    m.storage.saveData(storyNameOf(book) + (isSuper ? book_key::superLike : book_key::like), 0);
    // What the super-like cost comes back with it, or "Супер!" would have to be paid for again.
    if (price > 0) {
        m.profile.superLikesCount.add(price);
        m.profile.updateProfile();
    }
}

}  // namespace moon
