/*
 * Builds a form request for one book on the server and hands it to the transport with callbacks
 * for an answer, a refusal or the final giving up. Full loads and uploads stamp the transfer time
 * before they are sent. A load of the open book checks on its way back that the reader still wants
 * it, while copying, deleting and creating share one path that returns plain text. The callbacks
 * run later and many keep `this`, so the object must outlive its requests.
 */
#include "online/server/book_requests.h"

#include <utility>

#include "core/core.h"
#include "core/main.h"
#include "engine/pipeline.h"
#include "online/server/answer_shapes.h"
#include "script/json.h"

namespace moon {
namespace {

form::Fields::value_type idField(BookId book) {
    return {"id", std::to_string(book)};
}

}  // namespace

void BookRequests::loadExactBook(BookId book, const BookCallback& done) {
    noteTransfer();
    // Answer, refusal and giving up all end here, so the check comes before `done` on each path.
    // After giving up, the drawing is left as it is.
    const auto deliver = [this, book, done](BookDownload download) {
        if (!stillAwaited(book)) return;
        if (download.outcome != BookDownload::Outcome::GaveUp) m.pipeline.endDraw();
        if (done) done(std::move(download));
    };
    transport_.send({
        .http = transport_.signedIn("try_load_book", {idField(book)}),
        .newest = Newest::Yields,
        .onAnswer =
            [this, book, deliver](const HttpAnswer& answer) {
                deliver(BookDownload::decode(m.lua, book, answer.body));
            },
        // An error page without a text must not pass for a book without pages.
        .onRefused =
            [book, deliver](const HttpAnswer&) {
                deliver({book, BookDownload::Outcome::Damaged});
            },
        .endsOnFailure = [this, book] { return !stillAwaited(book); },
        .giveUp = transport_.alertGiveUp("loadExactBook", [book, deliver] { deliver({book}); }),
    });
}

// Reading the mark clears it, so ask once for an answer or failure: with the mark set, a first
// call gives false and a second one true. If the open book is another one, the mark is left
// untouched. A failure that finds the book unwanted ends the request there, so the question is not
// repeated.
bool BookRequests::stillAwaited(BookId book) {
    if (!m.book.isOpen() || m.book.bookId() != book) return false;
    return !std::exchange(m.stories.dontLoadNextBook, false);
}

// Does not ask whether the book is still open, so it also suits a fetch in the background. Giving
// up reaches onBook with a download made from the id alone, while a refusal reaches onFailure, so
// a caller must be ready for both.
void BookRequests::loadExactBookAndInfo(const BookAndInfoRequest& request) {
    noteTransfer();
    transport_.send({
        .http = transport_.signedIn("try_load_book_and_info", {idField(request.book)}),
        .onAnswer = [this, request](const HttpAnswer& answer) { receiveBookAndInfo(request, answer.body); },
        .onRefused =
            [request](const HttpAnswer& answer) {
                if (request.onFailure) request.onFailure(answer.body);
            },
        .giveUp = transport_.alertGiveUp("loadExactBookAndInfo", bound(request.onBook, {request.book})),
        .hold = request.hold,
    });
}

void BookRequests::receiveBookAndInfo(const BookAndInfoRequest& request, const std::string& text) {
    const Value info = json::decode2(m.lua, text);
    // A missing id compares unequal to every book, even 0, so another book's record or one without
    // an id is neither stored nor delivered.
    const bool isTheBook = toBookId(info["id"]) == request.book;
    if (isTheBook) request.makeOpen ? m.stories.saveInfoToHard(info) : m.stories.saveInfoToHardSafe(info);

    // The pages are JSON text inside the JSON record and need a decode of their own. The
    // information is stored by now, even if the pages prove missing.
    const Value pages = info["json"];
    if (isTheBook && pages.isText() && request.onBook) {
        request.onBook(BookDownload::decode(m.lua, request.book, pages.view()));
    } else if (request.onFailure) {
        request.onFailure(text);
    }
}

void BookRequests::getLen(BookId book) {
    HttpRequest post = transport_.prefixed("get_len");
    // The server has always been sent an empty field before the id.
    post.body += '&' + form::encode({idField(book)});
    transport_.send({.http = std::move(post), .retries = false});
}

void BookRequests::updateExactBook(const OpenBook& book, BusyHold hold,
                                   const std::function<void(UploadResult)>& done) {
    noteTransfer();
    // A retry of an earlier upload would put older pages over these.
    latestUpload_.renew();

    // The pages are encoded now, so later edits are not part of this upload. The first page goes
    // twice, among the pages and on its own.
    const Table& pages = book.pages().table();
    form::Fields fields{{"json", json::encode(pages)},
                        {"first_page", json::encode(pages[kFirstPage])},
                        {"name", book.name},
                        {"state", std::to_string(static_cast<int>(book.stateToUpload()))},
                        idField(book.bookId().value_or(0))};
    if (const auto cover = m.profile.cover()) fields.emplace_back("cover", *cover);
    if (const auto genre = m.profile.currentEditGenre()) fields.emplace_back("genre", *genre);

    transport_.send({
        .http = transport_.signedIn("try_update_book_v3", std::move(fields)),
        .newest = Newest::Yields,
        .asAccount = true,
        .owner = latestUpload_,
        .onAnswer =
            [this, done](const HttpAnswer&) {
                m.alerts.showAlert(m.Rus("Готово"), m.Rus("Сохранено на сервер."), {{"OK"}});
                if (done) done(UploadResult::Saved);
            },
        .giveUp = transport_.alertGiveUp("updateExactBook", bound(done, UploadResult::GaveUp)),
        .hold = hold,
    });
}

void BookRequests::copyExactBook(BookId book, BusyHold hold, const TextCallback& done) {
    const form::Fields fields{{"json", "0"}, {"name", "0"}, {"state", "0"}, idField(book)};
    sendForText("copyExactBook", transport_.signedIn("try_copy_book", fields), hold, done);
}

void BookRequests::deleteBook(BookId book, BusyHold hold, const TextCallback& done) {
    sendForText("deleteBook", transport_.signedIn("try_drop_book", {idField(book)}), hold, done);
}

void BookRequests::createNewBook(BusyHold hold, const TextCallback& done) {
    const form::Fields fields{{"language", m.profile.languageServer().value_or("en")}};
    sendForText("createNewBook", transport_.signedIn("try_create_book", fields), hold, done);
}

void BookRequests::getDefaultBook(const Callback& done) {
    transport_.send({
        .http = transport_.prefixed("getCurrentDefaultBook"),
        .newest = Newest::Overtakes,
        .answerShowsServerWell = false,
        .onAnswer =
            [this, done](const HttpAnswer& answer) {
                // Only an answer that holds a book id shows the server to be well. Another text
                // leaves the default book as it was, and `done` still runs.
                if (const auto book = toBookId(decodeAnswer(m.lua, answer))) {
                    transport_.serverAnswered();
                    m.run.DEFAULT_BOOK_FOR_QUESTS = book;
                }
                if (done) done();
            },
        .onRefused =
            [done](const HttpAnswer&) {
                if (done) done();
            },
        .giveUp =
            [this, done] {
                transport_.alert({.operation = "getDefaultBook"});
                if (done) done();
            },
    });
}

void BookRequests::isAuthor(BookId book, const std::function<void(bool)>& done) {
    transport_.send({
        .http = transport_.prefixed("isAuthor", {{"bookId", std::to_string(book)}}),
        .newest = Newest::Overtakes,
        .answerShowsServerWell = false,
        .onAnswer =
            [this, done](const HttpAnswer& answer) {
                // An accepted text other than "yes" means no. A refusal or giving up calls
                // nothing, so a caller must not depend on `done`.
                const bool yes = answer.body == "yes";
                if (yes) transport_.serverAnswered();
                if (done) done(yes);
            },
        .onRefused = ignoreAnswer,
        .giveUp = transport_.alertGiveUp("isAuthor"),
    });
}

// Hands the body on unread, so telling "ok" from a complaint is left to the caller. Nothing in
// place of a text means that the request gave up.
void BookRequests::sendForText(const std::string& operation, HttpRequest post, BusyHold hold,
                               const TextCallback& done) {
    transport_.send({
        .http = std::move(post),
        .newest = Newest::Yields,
        .asAccount = true,
        .onAnswer =
            [done](const HttpAnswer& answer) {
                if (done) done(answer.body);
            },
        .giveUp = transport_.alertGiveUp(operation, bound(done, std::nullopt)),
        .hold = hold,
    });
}

void BookRequests::noteTransfer() {
    // Taken as the request starts, so a transfer that fails later moves the time too.
    m.stories.last_time_saved = m.clock.sinceEpoch();
}

}  // namespace moon
