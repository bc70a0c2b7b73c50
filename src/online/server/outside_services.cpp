/*
 * Posts a script to the code runner as a form and passes on a decoded reply only when its body
 * begins as a JSON object; no answer, a failed one or any other body ends in the toast.
 */
#include "online/server/outside_services.h"

#include "core/core.h"
#include "core/main.h"
#include "economy/notices.h"
#include "online/server/transport.h"
#include "script/text.h"

namespace moon {
namespace {

/// Once decoded, an empty list could not be told from a reply without errors.
bool beginsAnObject(std::string_view text) {
    // The first character past white space decides: " \n{" passes at index 2, while "[]" and a
    // blank body do not.
    const auto start = text.find_first_not_of(" \t\r\n");
    return start != text.npos && text[start] == '{';
}

}  // namespace

OutsideServices::OutsideServices(Main& m) : translator(m.platform.http, m.settings), m(m) {}

void OutsideServices::luaCheck(const std::string& code, const std::function<void(const Table&)>& listener) {
    const std::string body = form::encode({{"Program", krumoReplace(code, "+", "/+").text},
                                           {"LanguageChoice", std::to_string(m.settings.codeRunnerLanguage)},
                                           {"ApiKey", m.settings.codeRunnerKey}});
    const auto receive = [this, listener](const std::optional<HttpAnswer>& answer) {
        // decodeAnswer gives nil for an answer that did not succeed, so even an error body that
        // begins with a brace ends in the toast.
        const Table reply =
            answer && beginsAnObject(answer->body) ? decodeAnswer(m.lua, *answer).asTable() : Table();
        if (reply) return listener(reply);
        m.notices.animate_new_announce(
            "Нет связи с сервером проверки луа. Пересохраните код, чтобы попробовать еще раз.");
    };
    m.platform.http.post(formRequest(m.settings.codeRunnerAddress, body), {}, receive);
}

}  // namespace moon
