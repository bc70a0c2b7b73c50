#include "online/server/account_requests.h"

#include "core/main.h"

namespace moon {
namespace {

/// A page of the web server, of a mobile operator or of a hotspot, in place of the server's answer.
bool isForeignPage(const HttpAnswer& answer) {
    const auto start = answer.body.find_first_not_of(" \t\r\n");
    const bool isMarkup = start != std::string::npos && answer.body[start] == '<';
    return !answer.succeeded() || isMarkup || isBalanceError(answer.body);
}

}  // namespace

void AccountRequests::tryToLogin(const std::string& email, const std::string& password, BusyHold hold,
                                 const std::function<void(AccountAnswer, Table)>& done) {
    const Callback failed = bound(done, AccountAnswer::Failed, {});
    const auto receive = [this, done, failed](const HttpAnswer& answer) {
        // A profile comes first: any text in it may look like an operator's name.
        const Table profile = decodeAnswer(m.lua, answer).asTable();
        if (!profile && isForeignPage(answer))
            return transport_.refuseAnswer("tryToLogin", answer.body, failed);
        done(answer.body == "no" ? AccountAnswer::Refused : AccountAnswer::Accepted, profile);
    };
    transport_.send({
        .http = transport_.prefixed("try_login", {{"email", email}, {"pass", password}}),
        .newest = Newest::Yields,
        .onAnswer = receive,
        .giveUp = transport_.alertGiveUp("tryToLogin", failed),
        .hold = hold,
    });
}

void AccountRequests::tryToRegister(const std::string& email, const std::string& password,
                                    const std::string& name, BusyHold hold,
                                    const std::function<void(AccountAnswer)>& done) {
    const Callback failed = bound(done, AccountAnswer::Failed);
    const auto receive = [this, done, failed](const HttpAnswer& answer) {
        if (answer.body == "ok") return done(AccountAnswer::Accepted);
        if (answer.body == "no") return done(AccountAnswer::Refused);
        transport_.refuseAnswer("tryToRegister", answer.body, failed);
    };
    transport_.send({
        .http = transport_.prefixed("try_register", {{"email", email}, {"pass", password}, {"name", name}}),
        .newest = Newest::Yields,
        .onAnswer = receive,
        .giveUp = transport_.alertGiveUp("tryToRegister", failed),
        .hold = hold,
    });
}

void AccountRequests::passwordRestore(const std::string& email, BusyHold hold,
                                      const std::function<void(RestoreAnswer)>& done) {
    const auto receive = [this, done](const HttpAnswer& answer) {
        if (answer.body == "no send") return done(RestoreAnswer::NotSent);
        if (answer.body == "no") return done(RestoreAnswer::UnknownEmail);
        if (answer.body != "yes") return;
        transport_.serverAnswered();
        done(RestoreAnswer::Sent);
    };
    transport_.send({
        .http = transport_.prefixed("password_restore", {{"email", email}}),
        .newest = Newest::Overtakes,
        .answerShowsServerWell = false,
        .onAnswer = receive,
        .giveUp = transport_.alertGiveUp("passwordRestore"),
        .hold = hold,
    });
}

}  // namespace moon
