/*
 * Sends the login, registration and password requests through the transport and turns the answers
 * into enum values for the caller. Each call passes on the caller's hold and sets apart three
 * ends: an answer that fits, one that is refused, and giving up. The first two calls report the
 * latter ends as Failed; the password request reports neither.
 */
#include "online/server/account_requests.h"

#include "core/main.h"
#include "online/server/answer_shapes.h"

namespace moon {

void AccountRequests::tryToLogin(const std::string& email, const std::string& password, BusyHold hold,
                                 const std::function<void(AccountAnswer, Table)>& done) {
    // One completion serves both a refused answer and giving up, so the caller gets Failed with an
    // empty table either way.
    const Callback failed = bound(done, AccountAnswer::Failed, {});
    const auto receive = [this, done](const HttpAnswer& answer) {
        // The bare word is not JSON, so it has to be caught before the body is decoded as a
        // profile.
        if (answer.body == "no") return done(AccountAnswer::Refused, {});
        done(AccountAnswer::Accepted, decodeAnswer(m.lua, answer).asTable());
    };
    transport_.send({
        .http = transport_.prefixed("try_login", {{"email", email}, {"pass", password}}),
        .newest = Newest::Yields,
        .onAnswer = receive,
        // Only a profile logs in: anything else would take the place of what the reader has bought.
        .onRefused =
            [this, failed](const HttpAnswer& answer) {
                transport_.refuseAnswer("tryToLogin", answer.body, failed);
            },
        .giveUp = transport_.alertGiveUp("tryToLogin", failed),
        .hold = hold,
    });
}

void AccountRequests::tryToRegister(const std::string& email, const std::string& password,
                                    const std::string& name, BusyHold hold,
                                    const std::function<void(AccountAnswer)>& done) {
    const Callback failed = bound(done, AccountAnswer::Failed);
    const auto receive = [done](const HttpAnswer& answer) {
        // The answer rule for this request admits only "ok" and "no", so whatever is not "ok"
        // means refused.
        done(answer.body == "ok" ? AccountAnswer::Accepted : AccountAnswer::Refused);
    };
    transport_.send({
        .http = transport_.prefixed("try_register", {{"email", email}, {"pass", password}, {"name", name}}),
        .newest = Newest::Yields,
        .onAnswer = receive,
        .onRefused =
            [this, failed](const HttpAnswer& answer) {
                transport_.refuseAnswer("tryToRegister", answer.body, failed);
            },
        .giveUp = transport_.alertGiveUp("tryToRegister", failed),
        .hold = hold,
    });
}

void AccountRequests::passwordRestore(const std::string& email, BusyHold hold,
                                      const std::function<void(RestoreAnswer)>& done) {
    const auto receive = [this, done](const HttpAnswer& answer) {
        // The rule for this request admits "yes", "no send" and "no". With the last two handled
        // here, what remains is "yes".
        if (answer.body == "no send") return done(RestoreAnswer::NotSent);
        if (answer.body == "no") return done(RestoreAnswer::UnknownEmail);
        // The request sets answerShowsServerWell to false, so the good sign is given by hand, and
        // only when the mail was sent.
        transport_.serverAnswered();
        done(RestoreAnswer::Sent);
    };
    transport_.send({
        .http = transport_.prefixed("password_restore", {{"email", email}}),
        .newest = Newest::Overtakes,
        .answerShowsServerWell = false,
        .onAnswer = receive,
        .onRefused = ignoreAnswer,
        .giveUp = transport_.alertGiveUp("passwordRestore"),
        .hold = hold,
    });
}

}  // namespace moon
