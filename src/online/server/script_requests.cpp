/*
 * Offers the same three operations to the app and to authors' scripts. The constructor registers
 * them with the sandbox; a script's call has its arguments read as text and its callback guarded,
 * then takes the same path as a call from C++. The two locale operations share sendLocaleRequest
 * and differ only in their form and in how the answer is read.
 */
#include "online/server/script_requests.h"

#include "core/main.h"
#include "core/translator.h"
#include "economy/notices.h"
#include "engine/sandbox/sandbox.h"

namespace moon {

ScriptRequests::ScriptRequests(Main& m, Transport& transport) : m(m), transport_(transport) {
    offerToScripts();
}

void ScriptRequests::loadLua(const std::string& address,
                             const std::function<void(const std::string&)>& done) {
    const auto announceMissing = [this] {
        m.notices.animate_new_announce(
            m.Rus("Модуль не был загружен. Проверьте правильность скопированного и соединение с интернетом"),
            Toast::Forced);
    };
    transport_.send({
        .http = formRequest(address),
        .newest = Newest::Overtakes,
        .onAnswer =
            [done, announceMissing](const HttpAnswer& answer) {
                // The body is searched as well as the status, so a page that reports "404 Not
                // Found" under a successful status also counts as missing.
                const bool missing =
                    !answer.succeeded() || answer.body.find("404 Not Found") != std::string::npos;
                if (missing) return announceMissing();
                if (done) done(answer.body);
            },
        .giveUp = announceMissing,
    });
}

void ScriptRequests::loadEmptyLocaleString(const std::string& language, const ValueCallback& done) {
    sendLocaleRequest(transport_.unprefixed("try_load_empty_locale_string", {{"language", language}}), done,
                      [this](const HttpAnswer& answer) { return decodeAnswer(m.lua, answer); });
}

void ScriptRequests::saveLocaleString(const std::string& language, const std::string& id,
                                      const std::string& text, const ValueCallback& done) {
    const form::Fields fields{{"language", language}, {"text", text}, {"id", id}};
    sendLocaleRequest(transport_.unprefixed("try_save_locale_string", fields), done, &HttpAnswer::body);
}

void ScriptRequests::sendLocaleRequest(HttpRequest post, const ValueCallback& done,
                                       const std::function<Value(const HttpAnswer&)>& read) {
    // With a listener the request yields: a later one that overtakes it makes its answer stale,
    // and the reader is told of the dropped connection. Without a listener there is nothing to mix
    // up, so its answer is never dropped.
    transport_.send({
        .http = std::move(post),
        .newest = done ? Newest::Yields : Newest::Overtakes,
        .onAnswer =
            [done, read](const HttpAnswer& answer) {
                if (done) done(read(answer));
            },
        .onDropped = transport_.announceDropped(),
        .giveUp = transport_.listGiveUp(bound(done, {})),
    });
}

void ScriptRequests::offerToScripts() {
    // An argument that is no function, or is left out, gives an empty callback. That is what the
    // `if (done)` checks and the choice of `newest` rely on.
    const auto callbackOf = [this](const Value& function) -> ValueCallback {
        if (!function.isFunction()) return {};
        return [guarded = m.sandbox.guard(function)](const Value& answer) { guarded({answer}); };
    };
    // The Lua function is made once, here; the sandbox is given a factory that returns this same
    // function each time.
    const auto offer = [this](const std::string& name, auto operation) {
        m.sandbox.definePerRun(name, [function = m.lua.function(operation)] { return function; });
    };
    offer("loadLua", [=, this](const Args& args) { loadLua(args.text(0), callbackOf(args[1])); });
    offer("loadEmptyLocaleString",
          [=, this](const Args& args) { loadEmptyLocaleString(args.text(0), callbackOf(args[1])); });
    offer("saveLocaleString", [=, this](const Args& args) {
        saveLocaleString(args.text(0), args.text(1), args.text(2), callbackOf(args[3]));
    });
}

}  // namespace moon
