#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/lifetime.h"

namespace moon {

class Lua;
class Storage;
struct SystemInfo;

/// The outside service that translates for developers.
class TranslationService {
public:
    using Completion = std::function<void(std::optional<std::string> translation)>;

    virtual ~TranslationService() = default;
    /// `done` is never called when the service cannot be reached.
    virtual void translateViaYandex(const std::string& text, Completion done,
                                    const std::string& language) = 0;
};

struct TranslationEntry {
    /// The first text that was registered under the key.
    std::string ru;
    std::string en;
};

/// `Rus("Ошибка")` gives the text to show: the text itself in Russian, its English in every other
/// language. Texts are looked up by their letters alone, so a sentence built around a name or a
/// number is translated piece by piece. The English keeps the blanks, line breaks, digits and signs
/// that the text has before its first letter and after its last, and a text without Russian or Latin
/// letters is shown as it is.
class Translator {
public:
    /// What a text without a translation shows.
    static constexpr std::string_view kNoTranslate = "no translate";

    /// Loads the table from the documents directory, else from the vault.
    Translator(Storage& storage, Lua& lua, const SystemInfo& system, const std::string& language,
               TranslationService& service);

    /// A text that the table lacks is added to it, in memory only.
    std::string operator()(std::string_view text);

    /// For the source scanner: a new text is also written to the table's file, and in an English
    /// simulator run a known text without a translation is sent to the service.
    std::string save(std::string_view text);

    /// The code of the interface language.
    const std::string& language() const { return language_; }

    /// By `transliterateRusToEng` of the Russian text.
    const std::unordered_map<std::string, TranslationEntry>& data() const { return data_; }

private:
    void load();
    void write();
    void requestTranslation(const std::string& key);
    void logSummary() const;

    Storage& storage_;
    Lua& lua_;
    const SystemInfo& system_;
    const std::string& language_;
    TranslationService& service_;
    std::unordered_map<std::string, TranslationEntry> data_;
    Lifetime lifetime_;
};

}  // namespace moon
