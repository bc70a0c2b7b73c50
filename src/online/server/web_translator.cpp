/*
 * Posts a text to the translation service as a form and takes the translation out of the XML that
 * comes back. No answer at all calls `onUnreachable`, if there is one, and leaves `done` uncalled.
 * An answer without a text element is logged, cut short, and gives `done` nothing.
 * `translateViaYandex` passes no `onUnreachable`, so its caller hears nothing when the service is
 * out of reach.
 */
#include "online/server/web_translator.h"

#include "core/settings.h"
#include "online/server/transport.h"
#include "platform/log.h"
#include "script/text.h"
#include "script/utf8.h"

namespace moon {
namespace {

constexpr std::size_t kLoggedAnswerBytes = 1000;

/// The ampersand comes last, so that what it leaves is not read again.
constexpr std::pair<std::string_view, std::string_view> kEntities[] = {
    {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"},
};

std::optional<std::string> firstTextElement(std::string_view xml) {
    constexpr std::string_view kOpening = "<text>";
    const auto opening = xml.find(kOpening);
    const auto closing = xml.find("</text>", opening);
    // Without an opening tag the second search starts at `npos` and finds nothing, so this one
    // check covers both tags.
    if (closing == xml.npos) return std::nullopt;
    std::string text(xml.substr(opening + kOpening.size(), closing - opening - kOpening.size()));
    // In this order `&amp;lt;` ends as the text `&lt;` and not as `<`.
    for (const auto& [entity, character] : kEntities) text = krumoReplace(text, entity, character).text;
    return text;
}

}  // namespace

void WebTranslator::translateViaYandex(const std::string& text, Completion done,
                                       const std::string& language) {
    translate(text, language, done, {});
}

void WebTranslator::translate(const std::string& text, const std::string& language, const Completion& done,
                              const std::function<void()>& onUnreachable) {
    const std::string body = form::encode(
        {{"key", settings_.translationKey}, {"text", text}, {"lang", language.empty() ? "en" : language}});
    http_.post(formRequest(settings_.translationAddress, body), {},
               [=](const std::optional<HttpAnswer>& answer) {
                   if (!answer) {
                       if (onUnreachable) onUnreachable();
                       return;
                   }
                   auto translation = firstTextElement(answer->body);
                   if (!translation) log_message(utf8::cut(answer->body, kLoggedAnswerBytes));
                   if (done) done(std::move(translation));
               });
}

}  // namespace moon
