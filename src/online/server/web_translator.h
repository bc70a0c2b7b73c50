#pragma once

#include "core/translator.h"

namespace moon {

class Http;
struct Settings;

/// The outside translation service. It needs no app around it, so tools can use it too.
class WebTranslator final : public TranslationService {
public:
    WebTranslator(Http& http, const Settings& settings) : http_(http), settings_(settings) {}

    /// An empty language means English. An answer without a translation gives nothing.
    void translateViaYandex(const std::string& text, Completion done, const std::string& language) override;

    /// As above, but a service that cannot be reached calls `onUnreachable`.
    void translate(const std::string& text, const std::string& language, const Completion& done,
                   const std::function<void()>& onUnreachable);

private:
    Http& http_;
    const Settings& settings_;
};

}  // namespace moon
