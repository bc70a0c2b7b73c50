/*
 * Gathers Russian and English text pairs from JSON files and writes them as one table for the app,
 * keyed by the transliterated Russian text. Reading checks the input and stops at the first bad
 * entry; building then merges what was read. The escape for "<" can be applied to the finished
 * JSON because that character occurs there only inside strings, where a JSON reader turns it back.
 */
#include "bundle/translations.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "bundle/files.h"
#include "core/transliteration.h"

namespace moon::bundle {

std::vector<Translation> readTranslations(const std::filesystem::path& content) {
    std::vector<Translation> translations;
    for (const std::filesystem::path& file : filesBelow(content / "translations", ".json")) {
        const QJsonDocument document = readJson(file);
        if (!document.isObject()) throw BuildError(file, "must be one object of Russian and English texts");
        const QJsonObject texts = document.object();
        for (auto entry = texts.begin(); entry != texts.end(); ++entry) {
            const std::string ru = entry.key().toStdString();
            // toString() gives an empty string for a value of another type, so a number or null is
            // refused below like an empty text.
            const std::string en = entry.value().toString().toStdString();
            if (en.empty()) throw BuildError(file, '"' + ru + "\" has no English text");
            translations.push_back({.key = transliterateRusToEng(ru), .ru = ru, .en = en, .file = file});
        }
    }
    return translations;
}

void buildTranslations(const Folders& folders) {
    QJsonObject table;
    for (const Translation& translation : readTranslations(folders.content)) {
        const QString key = QString::fromStdString(translation.key);
        // Different Russian texts may transliterate to the same key. Since the entries come
        // ordered by file, the earlier file wins.
        if (table.contains(key)) continue;
        table[key] = QJsonObject{{"ru", QString::fromStdString(translation.ru)},
                                 {"en", QString::fromStdString(translation.en)}};
    }
    // The app reads the table as escaped JSON, in which "<s>", "<amp>" and "<plus>" are markers.
    const QByteArray json = QJsonDocument(table).toJson().replace('<', "\\u003c");
    writeFile(folders.bundle / "vault/language_v3_data", json.toStdString());
}

}  // namespace moon::bundle
