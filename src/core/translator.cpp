/*
 * Turns Russian texts into English through a table keyed by each text's transliteration. An entry
 * pairs the Russian text that made it with its English, or with `kNoTranslate` while there is
 * none. A plain lookup registers an unknown text in memory only, while `save` also writes the
 * whole table and, on a later call for the same text, may ask the translation service. The answer
 * arrives through a callback, which fills the entry and writes the table again.
 */
#include "core/translator.h"

#include <cmath>

#include "core/storage.h"
#include "core/transliteration.h"
#include "platform/log.h"
#include "platform/system.h"
#include "script/json.h"
#include "script/lua.h"
#include "script/numbers.h"
#include "script/utf8.h"

namespace moon {
namespace {

constexpr std::string_view kTableFile = "language_v3_data";

/// A text as its words and what stands around them: blanks, line breaks, punctuation, digits.
struct Edges {
    std::string_view lead;
    std::string_view words;
    std::string_view trail;
};

// The views point into `text`, which must outlive them. Signs between letters stay in the words:
// "2 pages, 3 lines!" gives "2 ", "pages, 3 lines" and "!". A text without letters is all lead,
// because the second loop stops at `begin`.
Edges edgesOf(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size() && !utf8::isLetter(utf8::at(text, begin).code))
        begin += utf8::at(text, begin).size;
    std::size_t end = text.size();
    while (end > begin && !utf8::isLetter(utf8::before(text, end).code)) end -= utf8::before(text, end).size;
    return {
        .lead = text.substr(0, begin), .words = text.substr(begin, end - begin), .trail = text.substr(end)};
}

/// The lead that the English takes: its own where the text has the registered text's lead, that lead
/// with what the text adds before it, or else the text's own.
std::string leadOf(const Edges& text, const Edges& registered, const Edges& english) {
    // With "- " registered and "* " in the English, a text's lead "\n- " becomes "\n* ". An empty
    // registered lead matches any text.
    if (!text.lead.ends_with(registered.lead)) return std::string(text.lead);
    return std::string(text.lead.substr(0, text.lead.size() - registered.lead.size())) +
           std::string(english.lead);
}

// Mirrors `leadOf`: what the text adds comes after the English trail, so "? " with "?" registered
// and "?!" in the English gives "?! ".
std::string trailOf(const Edges& text, const Edges& registered, const Edges& english) {
    if (!text.trail.starts_with(registered.trail)) return std::string(text.trail);
    return std::string(english.trail) + std::string(text.trail.substr(registered.trail.size()));
}

/// The English of an entry around the edges of the text that was asked for, so that "\nНравится: "
/// keeps its line break and colon when the entry was made for "Нравится".
std::string englishWithEdgesOf(std::string_view text, const TranslationEntry& entry) {
    const Edges asked = edgesOf(text);
    const Edges registered = edgesOf(entry.ru);
    const Edges english = edgesOf(entry.en);
    return leadOf(asked, registered, english) + std::string(english.words) +
           trailOf(asked, registered, english);
}

}  // namespace

Translator::Translator(Storage& storage, Lua& lua, const SystemInfo& system, const std::string& language,
                       TranslationService& service)
    : storage_(storage), lua_(lua), system_(system), language_(language), service_(service) {
    load();
    logSummary();
}

std::string Translator::operator()(std::string_view text) {
    if (language_ == "ru") return std::string(text);
    std::string key = transliterateRusToEng(text);
    // Blanks, digits and signs alone have nothing to translate.
    if (key.empty()) return std::string(text);
    const auto [entry, isNew] = data_.try_emplace(std::move(key));
    if (isNew) entry->second = {.ru = std::string(text), .en = std::string(kNoTranslate)};
    // The marker goes out bare, without the text's edges, because `save` compares the result with
    // it.
    if (entry->second.en == kNoTranslate) return entry->second.en;
    return englishWithEdgesOf(text, entry->second);
}

std::string Translator::save(std::string_view text) {
    const std::size_t known = data_.size();
    std::string shown = (*this)(text);
    // Growth of the table is how a newly registered text is told from a known one. This write also
    // stores entries that plain lookups added earlier.
    if (data_.size() > known) {
        write();
    } else if (shown == kNoTranslate && language_ == "en" && system_.simulator) {
        requestTranslation(transliterateRusToEng(text));
    }
    return shown;
}

void Translator::load() {
    Table stored = storage_.loadJson(kTableFile).asTable();
    // The vault's table serves only while the stored key yields no table.
    if (!stored) stored = storage_.loadJsonFromVault(kTableFile).asTable();
    for (const auto& [key, entry] : stored.entries()) {
        const auto ru = entry["ru"].asText();
        // An entry without English takes its Russian text, so it counts as translated and is never
        // requested.
        if (key.isText() && ru) data_[key.textForm()] = {.ru = *ru, .en = entry["en"].asText().value_or(*ru)};
    }
}

void Translator::write() {
    const Table table = lua_.newTable();
    for (const auto& [key, entry] : data_) table.set(key, lua_.record({{"ru", entry.ru}, {"en", entry.en}}));
    storage_.saveData(kTableFile, json::encode2(table, json::Layout::Indented));
}

void Translator::requestTranslation(const std::string& key) {
    // The key must already be in the table, as `at` throws otherwise; the lookup in `save` sees to
    // that.
    const std::string& russian = data_.at(key).ru;
    log_message("no translate for " + russian);
    const auto keep = [this, key, translator = Owner(lifetime_)](std::optional<std::string> english) {
        // The owner check comes first, since the answer may arrive after the translator is gone.
        // Without an answer the marker stays, so a later `save` can ask again.
        if (translator.gone() || !english) return;
        data_.at(key).en = *english;
        write();
        log_message("translated " + *english);
    };
    service_.translateViaYandex(russian, keep, "en");
}

void Translator::logSummary() const {
    double characters = 0;
    double missingCharacters = 0;
    int missing = 0;
    for (const auto& [key, entry] : data_) {
        const int length = utf8::length(entry.ru);
        characters += length;
        if (entry.en != kNoTranslate) continue;
        ++missing;
        missingCharacters += length;
    }
    // Percent by characters, rounded down to one decimal: 1 missing of 16 gives 937.5, then 937,
    // then 93.7. An empty table gives 0 instead of dividing by zero.
    const double ready = characters > 0 ? std::floor((1 - missingCharacters / characters) * 1000) / 10 : 0;
    log_message("translation table: " + std::to_string(data_.size()) + " texts of " +
                numberToText(characters) + " characters; untranslated: " + std::to_string(missing) + " of " +
                numberToText(missingCharacters) + " characters; " + numberToText(ready) + "% ready");
}

}  // namespace moon
