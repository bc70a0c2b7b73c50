/*
 * Compares the texts in the app's sources with the translations that ship. The first test collects
 * the literals that a player may see and reports those without English, grouped by the JSON file
 * they belong in. The second reads the translation files themselves and reports entries that fall
 * on one key with different English.
 */
#include "bundle/translations.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "bundle/files.h"
#include "content/source_literals.h"
#include "core/transliteration.h"
#include "support/project_paths.h"

namespace moon::test {
namespace {

/// The text as it is written in a JSON file, ready to be pasted.
std::string asJson(const std::string& text) {
    // The text is wrapped in a list so that Qt writes its quotes and escapes. Cutting the first
    // and last characters takes the list's brackets off again.
    const QByteArray list =
        QJsonDocument(QJsonArray{QString::fromStdString(text)}).toJson(QJsonDocument::Compact);
    return list.sliced(1, list.size() - 2).toStdString();
}

bool hasCyrillic(const std::string& text) {
    static const QRegularExpression letter("\\p{Cyrillic}");
    return QString::fromStdString(text).contains(letter);
}

/// content/translations/untranslated.txt
class Untranslated {
public:
    Untranslated() {
        std::istringstream lines(bundle::readFile(sourceDir() / "content/translations/untranslated.txt"));
        for (std::string line; std::getline(lines, line);) {
            // A quoted line is read like a C++ literal, so its escapes compare equal to those in
            // the sources. Lines that start with neither a quote nor src/ are skipped.
            if (line.starts_with('"')) texts_.insert(findStringLiterals(line).front().text);
            if (line.starts_with("src/")) paths_.push_back(line);
        }
    }

    bool covers(const SourceLiteral& literal) const {
        // A path covers whatever starts with it, so a folder covers the files below it.
        const auto holdsIt = [&](const std::string& path) { return literal.file.starts_with(path); };
        return texts_.contains(literal.text) || std::any_of(paths_.begin(), paths_.end(), holdsIt);
    }

private:
    std::set<std::string> texts_;
    std::vector<std::string> paths_;
};

// The first folder below src names the file: a literal in src/core/ls.h belongs in
// content/translations/core.json.
std::string translationFileFor(const SourceLiteral& literal) {
    const std::filesystem::path belowSrc = std::filesystem::path(literal.file).lexically_relative("src");
    return "content/translations/" + belowSrc.begin()->string() + ".json";
}

class Translations : public testing::Test {
protected:
    QJsonObject shippedEntry(const std::string& text) const {
        // An unknown key gives an empty object, which then has no "en".
        return table_[QString::fromStdString(transliterateRusToEng(text))].toObject();
    }

private:
    QJsonObject table_ = bundle::readJson(binaryDir() / "bundle/vault/language_v3_data").object();
};

TEST_F(Translations, EveryTextOfTheSourcesHasItsEnglish) {
    const Untranslated untranslated;
    std::map<std::string, std::string> missingByFile;
    for (const SourceLiteral& literal : sourceLiterals()) {
        // A text handed straight to Rus always counts, even without Cyrillic or when it is listed
        // as untranslated. Other literals count only if they hold Cyrillic and are not covered.
        const bool isShown =
            literal.callee == "Rus" || (hasCyrillic(literal.text) && !untranslated.covers(literal));
        if (!isShown || shippedEntry(literal.text).contains("en")) continue;
        // One line per text, so that each translation file gets a single failure with everything
        // to paste.
        missingByFile[translationFileFor(literal)] +=
            "  " + asJson(literal.text) + ": \"\",  <- " + literal.place() + '\n';
    }
    for (const auto& [file, entries] : missingByFile) {
        ADD_FAILURE() << "Add to " << file << ", with their English:\n"
                      << entries
                      << "A text that never passes through Rus goes into untranslated.txt there instead.";
    }
}

TEST_F(Translations, TextsThatShareAKeyShareTheirEnglish) {
    const auto describe = [](const bundle::Translation& entry) {
        return "  " + entry.file.filename().string() + ": " + asJson(entry.ru) + ": " + asJson(entry.en) +
               '\n';
    };
    std::map<std::string, bundle::Translation> firstByKey;
    // Read from the sources because the built table has one entry per key and could not show a
    // clash.
    for (const bundle::Translation& entry : bundle::readTranslations(sourceDir() / "content")) {
        // The first entry of a key stays in the map, and the later ones are compared with it. A
        // new key meets itself here and passes.
        const bundle::Translation& first = firstByKey.try_emplace(entry.key, entry).first->second;
        if (first.en == entry.en) continue;
        ADD_FAILURE() << "These have the same letters, so only one English text can be shown for both.\n"
                      << describe(first) << describe(entry)
                      << "Keep one entry in content/translations, with an English text that fits both.";
    }
}

}  // namespace
}  // namespace moon::test
