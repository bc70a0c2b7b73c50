/*
 * Carries a request from `send` to its one outcome. `attempt` numbers and posts it, `receive`
 * sorts the answer into dropped, failed, refused or good, and `fail` either times another
 * `attempt` or gives up. The request travels in a shared Sending, which also counts its retries.
 * `lastConnectionId_` tells whether a newer request has overtaken this one, and `inHand_` lets
 * alerts raised inside a callback find the request they belong to. A request whose hold the reader
 * has left ends without any callback.
 */
#include "online/server/transport.h"

#include <algorithm>
#include <utility>

#include "core/account.h"
#include "core/core.h"
#include "core/main.h"
#include "economy/notices.h"
#include "engine/stories.h"
#include "online/server/answer_shapes.h"
#include "online/server/server_client.h"
#include "script/json.h"
#include "shell/busy_lock.h"
#include "shell/forms/forms.h"
#include "shell/main_menu.h"

namespace moon {
namespace {

// The count is of retries, not of posts. With 3 on the live server a request is posted up to 4
// times, with at least 3 pauses of 3000 ms between; the test copy allows 6 posts, 1000 ms apart.
struct Endpoint {
    std::string_view pathPrefix;
    int max_try_count;
    Milliseconds time_for_next_try;
};

constexpr Endpoint kLiveServer{"international_", 3, 3000ms};
/// The development simulator talks to a test copy of the server.
constexpr Endpoint kTestCopy{"copy_international_", 5, 1000ms};

constexpr Milliseconds kGiveUpPause = 1000ms;

const Endpoint& endpointOf(const Main& m) {
    return m.system.info().simulator ? kTestCopy : kLiveServer;
}

}  // namespace

/// Names the request whose operation hears its answer or its failure, for as long as it hears it.
class Transport::Hearing {
public:
    // Keeps the request named before and puts it back at the end, so hearings may nest. The name
    // holds only while the callback runs: work that a callback leaves to a timer no longer finds
    // it in `inHand_`.
    Hearing(Transport& transport, const Pending& sending)
        : transport_(transport), outer_(std::exchange(transport.inHand_, &sending->request)) {}
    ~Hearing() { transport_.inHand_ = outer_; }
    Hearing(const Hearing&) = delete;
    Hearing& operator=(const Hearing&) = delete;

private:
    Transport& transport_;
    const ServerRequest* outer_;
};

Value decodeAnswer(Lua& lua, const HttpAnswer& answer) {
    return answer.succeeded() ? json::decode(lua, answer.body) : Value();
}

bool isBalanceError(std::string_view text) {
    return std::ranges::any_of(Balance::providers,
                               [text](auto name) { return text.find(name) != text.npos; });
}

std::string Transport::pingUrl() const {
    return urlOf("ping.html");
}

// Version and user id are put in front of the body that `unprefixed` has encoded, so signedIn
// yields version, userId, email, pass and then the operation's own fields. Without a user id "0"
// is sent.
HttpRequest Transport::prefixed(std::string_view path, const form::Fields& fields) const {
    HttpRequest post = unprefixed(path, fields);
    const form::Fields prefix{{"version", std::to_string(CURRENT_VERSION)},
                              {"userId", m.profile.userIdGen3().value_or("0")}};
    post.body.insert(0, form::encode(prefix) + '&');
    return post;
}

HttpRequest Transport::signedIn(std::string_view path, form::Fields fields) const {
    // An e-mail never goes with the guest's password.
    const bool asAccount = m.account.loggedIn();
    fields.insert(fields.begin(), {{"email", asAccount ? *m.account.email : "Guest"},
                                   {"pass", asAccount ? *m.account.pass : m.settings.guestPassword}});
    return prefixed(path, fields);
}

HttpRequest Transport::unprefixed(std::string_view path, const form::Fields& fields) const {
    return formRequest(urlOf(std::string(path) + ".php"), form::encode(fields));
}

// Neither early return calls any of the request's callbacks. An e-mail without a password leads to
// the login dialog instead of a post; with no e-mail at all the request goes ahead.
void Transport::send(ServerRequest request) {
    if (abandoned(request)) return;
    if (request.asAccount && m.account.email && !m.account.pass)
        return askToLogInAgain(request.hold, LoginLost::PasswordNotKept);
    // Shared, because the post, its answer and the retry timer each hold it after this call has
    // returned.
    attempt(std::make_shared<Sending>(Sending{.request = std::move(request)}));
}

void Transport::serverAnswered() {
    m.server.serverNotAvailable = false;
}

Callback Transport::alertGiveUp(const std::string& operation, const Callback& then) const {
    return [this, operation, then] { alert({.operation = operation}, then); };
}

// The hold is looked up when the give-up runs, not here, where `inHand_` may name another request
// or none.
Callback Transport::listGiveUp(const Callback& then) const {
    return [this, then] { giveUpQuietly(callersHold(), then); };
}

// For a background request this ends quietly, yet `then` still runs, after the pause. With no
// request in hand the alert is shown.
void Transport::alert(ServerFailure failure, Callback then) const {
    failure.hold = callersHold();
    // The reader learns of a failure from what the reader asked for, and once.
    if (inHand_ && !inHand_->askedByReader) return giveUpQuietly(failure.hold, then);
    m.stories.serverError(failure, std::move(then));
}

void Transport::giveUpQuietly(BusyHold hold, const Callback& then) const {
    m.server.serverNotAvailable = true;
    m.busy.lockOut(hold);
    if (then) m.timers.after(kGiveUpPause, then);
}

BusyHold Transport::callersHold() const {
    return inHand_ ? inHand_->hold : BusyHold();
}

bool Transport::abandoned(const ServerRequest& request) const {
    return request.hold && m.busy.wasLeft(request.hold);
}

Callback Transport::announceDropped() const {
    return [this] { m.notices.animate_new_announce(" подключение прервано "); };
}

void Transport::askToLogInAgain(BusyHold hold, LoginLost why) {
    // The same e-mail is offered, and an author goes back to the book afterwards.
    const LoginAgain again{.email = m.account.email.value_or(""),
                           .book = m.book.canEdit ? m.book.bookId() : std::nullopt};
    const auto logIn = [this, again] {
        // `again` was filled before this point, so the e-mail and the book are still at hand once
        // the account is forgotten.
        forgetAccount(m.core);
        m.profile.record().erase("login");
        m.profile.updateProfile();
        // Asked from any screen, a page among them: the login window takes its place.
        m.timers.after(100ms, [this, again] { m.mainMenu.logInAgain(again); });
    };
    m.busy.lockOut(hold);
    m.dialogs.showMessage({
        .header = m.Rus("Ошибка"),
        .text = why == LoginLost::PasswordNotKept
                    ? m.Rus("Пароль не сохранился на этом устройстве. Пожалуйста, войдите в аккаунт ещё раз.")
                    : m.Rus("Логин и пароль не совпадают. Пожалуйста, войдите в аккаунт ещё раз."),
        .answers = {{.text = m.Rus("Войти"), .afterClose = logIn},
                    {.text = m.Rus("Отмена"), .afterClose = [this] { m.mainMenu.showMainMenu(); }}},
    });
}

void Transport::refuseAnswer(std::string operation, const std::string& text, Callback then) const {
    alert({.operation = std::move(operation), .blockedByOperator = isBalanceError(text), .reply = text},
          std::move(then));
}

// For "try_create_like.php" the live server's address is followed by
// "international_story/try_create_like.php", the test copy's by
// "copy_international_story/try_create_like.php".
std::string Transport::urlOf(const std::string& page) const {
    return m.settings.serverAddress + std::string(endpointOf(m).pathPrefix) + "story/" + page;
}

void Transport::attempt(const Pending& sending) {
    const ServerRequest& request = sending->request;
    if (abandoned(request)) return;
    // Must come before the lambda below captures `lastConnectionId_`, so that the request carries
    // its own number and not its predecessor's. A request that ignores the order leaves the number
    // alone and so makes no earlier answer stale.
    if (request.newest != Newest::Ignores) overtake();
    const auto post = [this, sending, connectionId = lastConnectionId_] {
        m.platform.http.post(
            sending->request.http, sending->request.owner,
            [=, this](const std::optional<HttpAnswer>& answer) { receive(sending, connectionId, answer); });
    };
    if (request.delay == 0ms) return post();
    m.timers.after(request.delay, request.owner, post);
}

void Transport::receive(const Pending& sending, std::uint64_t connectionId,
                        const std::optional<HttpAnswer>& answer) {
    const ServerRequest& request = sending->request;
    if (abandoned(request)) return;
    // If a yielding request went out as 7 and the last number is now 8, its answer is dropped.
    // This is tested before failure, so an overtaken request is not retried either.
    if (request.newest == Newest::Yields && connectionId != lastConnectionId_) {
        if (request.onDropped) request.onDropped();
        return;
    }
    if (!answer) return fail(sending);
    const bool fits = fitsItsRequest(request.http, *answer);
    if (!fits && !request.onRefused) return fail(sending);
    // Cleared before the callback runs, so that a failure which the callback itself reports can
    // set the flag again.
    if (fits && request.answerShowsServerWell) serverAnswered();
    const Hearing hearing(*this, sending);
    const auto& hear = fits ? request.onAnswer : request.onRefused;
    if (hear) hear(*answer);
}

// `endsOnFailure` is asked first, at each failed try; when it returns true there is neither a
// retry nor a give-up.
void Transport::fail(const Pending& sending) {
    const ServerRequest& request = sending->request;
    if (request.endsOnFailure && request.endsOnFailure()) return;
    const Endpoint& endpoint = endpointOf(m);
    if (!request.retries || sending->retries >= endpoint.max_try_count) {
        const Hearing hearing(*this, sending);
        if (request.giveUp) request.giveUp();
        return;
    }
    ++sending->retries;
    m.timers.after(endpoint.time_for_next_try, request.owner, [this, sending] {
        // The reader may have left during the pause. Otherwise `insteadOfRetry`, if set, takes
        // over and this request is not posted again.
        if (abandoned(sending->request)) return;
        sending->request.insteadOfRetry ? sending->request.insteadOfRetry() : attempt(sending);
    });
}

}  // namespace moon
