#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/busy_hold.h"
#include "platform/form.h"
#include "platform/http.h"
#include "script/value.h"

namespace moon {

class Lua;
struct Main;
struct ServerFailure;

/// A request with the headers that the server, the probes and the outside services all get.
inline HttpRequest formRequest(std::string url, std::string body = {}) {
    return {.url = std::move(url),
            .headers = {{"Content-Type", "application/x-www-form-urlencoded"}, {"Accept-Language", "en-US"}},
            .body = std::move(body)};
}

/// The answer read as escaped JSON. Nil for an error page, and for a text that is no JSON.
Value decodeAnswer(Lua& lua, const HttpAnswer& answer);

/// Whether the text is the page with which a mobile operator answers once the balance is used up.
bool isBalanceError(std::string_view text);

/// `callback`, ready to be called later with these arguments. An empty one stays empty.
template <typename... Parameters>
Callback bound(std::function<void(Parameters...)> callback, std::type_identity_t<Parameters>... arguments) {
    if (!callback) return {};
    return [=] { callback(arguments...); };
}

/// How a request takes part in the rule that only the newest request's answer counts.
enum class Newest {
    Ignores,
    /// Its start drops the answers of pending requests that yield.
    Overtakes,
    /// It overtakes, and its own answer or failure is dropped once it has been overtaken.
    Yields,
};

/// One server operation, as the transport needs to know it. All but `http` is optional.
struct ServerRequest {
    HttpRequest http;
    Newest newest = Newest::Ignores;
    /// The request overtakes at once, and is sent this much later.
    Milliseconds delay{0};
    bool retries = true;
    /// Sent in the name of the account in use. An account that has lost its password, as one does
    /// over a restart where no keychain keeps it, is asked to log in again in place of the request.
    bool asAccount = false;
    /// False when `onAnswer` decides which answers show that the server is well.
    bool answerShowsServerWell = true;
    /// Whether the reader asked for it. One that nobody asked for, as a refresh in the background or a
    /// count of views, fails without a word: its give-up shows no alert.
    bool askedByReader = true;
    Owner owner;

    /// Hears only answers of the form that the request gets back (`answer_shapes.h`).
    std::function<void(const HttpAnswer&)> onAnswer;
    /// Hears an answer of another form, which without it counts as no answer.
    std::function<void(const HttpAnswer&)> onRefused;
    Callback onDropped;
    /// Hears of each failure first. The answer true ends the request.
    std::function<bool()> endsOnFailure;
    /// Runs in place of sending the request again.
    Callback insteadOfRetry;
    Callback giveUp;

    /// The take of the busy lock under which the reader waits for it, given by the operation that took
    /// it; none when nobody waits. A give-up frees this take only. Once the reader has left that wait,
    /// the request is abandoned: its answer is dropped, its retries stop and it gives up unheard.
    BusyHold hold;
};

/// The frame of every exchange with the maker's server: the addresses, the prefix of the body, the
/// retries that each request counts for itself, the newest-request rule, and the rule that a request
/// ends with the wait of the operation that sent it. It logs nothing.
class Transport {
public:
    explicit Transport(Main& m) : m(m) {}

    /// The server's ping page.
    std::string pingUrl() const;

    /// The post of an operation, with `version` and `userId` before the body.
    HttpRequest prefixed(std::string_view path, const form::Fields& fields = {}) const;
    /// Likewise, with the `email` and `pass` of the logged-in account, or of the guest, before the fields.
    HttpRequest signedIn(std::string_view path, form::Fields fields) const;
    HttpRequest unprefixed(std::string_view path, const form::Fields& fields) const;

    /// A retry sends the same request again, and overtakes anew.
    void send(ServerRequest request);

    /// For an operation that counts as the newest request although it may send none.
    void overtake() { ++lastConnectionId_; }

    /// The server has answered: it no longer counts as unavailable.
    void serverAnswered();

    /// A give-up that shows the server-error alert and calls `then` a second later.
    Callback alertGiveUp(const std::string& operation, const Callback& then = {}) const;
    /// A give-up that does the same without the alert.
    Callback listGiveUp(const Callback& then) const;
    /// The server-error alert, which frees the hold of the request whose answer or failure is being
    /// heard. For a request that the reader never asked for it says nothing, and does the rest.
    void alert(ServerFailure failure, Callback then = {}) const;

    /// For `onDropped`: a toast that says so.
    Callback announceDropped() const;

    /// Why the account must log in again.
    enum class LoginLost {
        Refused,         ///< The server does not know the e-mail and password.
        PasswordNotKept  ///< The device has not kept the password since the last run.
    };
    /// The user may log in again, or go to the main menu. The wait of the request being heard ends.
    void askToLogInAgain(LoginLost why = LoginLost::Refused) { askToLogInAgain(callersHold(), why); }

    /// Gives up over an answer of no use, which the alert offers to show.
    void refuseAnswer(std::string operation, const std::string& text, Callback then) const;

private:
    /// A request on its way, with the retries that it has had.
    struct Sending {
        ServerRequest request;
        int retries = 0;
    };
    using Pending = std::shared_ptr<Sending>;
    class Hearing;

    std::string urlOf(const std::string& page) const;
    /// The hold of the request whose answer or failure is being heard; none outside a hearing.
    BusyHold callersHold() const;
    void askToLogInAgain(BusyHold hold, LoginLost why);
    /// Its wait was left, so nobody is there to hear it.
    bool abandoned(const ServerRequest& request) const;
    void attempt(const Pending& sending);
    void receive(const Pending& sending, std::uint64_t connectionId, const std::optional<HttpAnswer>& answer);
    void fail(const Pending& sending);
    /// The give-up without a word: the server counts as unavailable, the request's wait is freed, and
    /// `then` is called a second later.
    void giveUpQuietly(BusyHold hold, const Callback& then) const;

    Main& m;
    std::uint64_t lastConnectionId_ = 0;
    /// The request whose operation hears its answer or its failure just now.
    const ServerRequest* inHand_ = nullptr;
};

}  // namespace moon
