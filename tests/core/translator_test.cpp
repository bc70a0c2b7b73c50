/*
 * Checks how a Russian text is turned into the text on screen. Transliteration reduces the text to
 * a key of Latin letters, the key finds an entry in the language table, and the signs around the
 * words are put back about the English. The tests also cover how the language is chosen at the
 * start and how new texts are saved, translated through the host and kept across restarts.
 */
#include "core/translator.h"

#include <gtest/gtest.h>

#include "core/languages.h"
#include "core/ls.h"
#include "core/transliteration.h"
#include "support/core/test_core.h"

namespace moon::test {
namespace {

// Holds a complete entry, one without English, and one that isn't a record at all, so each kind of
// lookup has its case.
constexpr auto kTable = R"({"Oshybka": {"ru": "Ошибка", "en": "Error"}, "Da": {"ru": "Да"}, "Net": 5})";

TestCoreOptions speaking(const char* language) {
    return {.platform = {.system = {.preferredLanguage = language}}, .vault = {{"language_v3_data", kTable}}};
}

// Different texts can share a key. Both и and ы become "y", so Ошыбка finds the entry of Ошибка,
// while й, ъ and ь leave nothing. Digits, signs, other scripts and a cut-off UTF-8 byte vanish
// too, which can make the key empty.
TEST(Translation, KeysHoldOnlyTheLettersInLatinForm) {
    const std::pair<const char*, const char*> cases[] = {
        {"абвгдеёжзийклмнопрстуфхцчшщъыьэюя", "abvgdeyoghzyklmnoprstufhcchshschyeyuya"},
        {"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", "ABVGDEYOGHZYKLMNOPRSTUFHCCHSHSCHYEYUYA"},
        {"\nОК, ok №5!", "OKok"},
        {"ї é 日本 🌙 \xD0", ""},
    };
    for (const auto& [text, key] : cases) EXPECT_EQ(transliterateRusToEng(text), key);
}

TEST(Translation, TheLanguageComesFromTheSimulatorThenTheProfileThenTheDevice) {
    for (const char* device : {"ru", "uk", "be", "kk"}) {
        EXPECT_EQ(chooseLanguage({.preferredLanguage = device}, {}), "ru");
    }
    EXPECT_EQ(chooseLanguage({.preferredLanguage = "pt"}, {}), "pt");
    EXPECT_EQ(chooseLanguage({.preferredLanguage = "pl"}, {}), "en");
    EXPECT_EQ(chooseLanguage({.preferredLanguage = "ru"}, "de"), "de");
    EXPECT_EQ(chooseLanguage({.preferredLanguage = "en", .simulator = true}, "de"), "ru");
}

TEST(Translation, EveryLanguageButRussianShowsTheEnglish) {
    TestCore app(speaking("de"));
    EXPECT_EQ(app->Rus("Ошибка"), "Error");
    EXPECT_EQ(app->Rus("Ошыбка 2!"), "Error 2!");
    EXPECT_EQ(app->Rus("Да"), "Да");
    EXPECT_EQ(app->Rus("Нет"), "no translate");
    EXPECT_EQ(app->Rus("Нет?"), "no translate");
    // The entry was the number 5 in the stored table; the lookup put a record with the Russian
    // text in its place. That change stays in memory, as no document has been written.
    EXPECT_EQ(app->Rus.data().at("Net").ru, "Нет");
    EXPECT_EQ(app.document("language_v3_data"), std::nullopt);

    app->CURRENT_LANGUAGE = "ru";
    EXPECT_EQ(app->Rus("Ошыбка 2!"), "Ошыбка 2!");
    EXPECT_EQ(app->texts.DEFAULT_ANSWER, "no translate");
}

TEST(Translation, TheEnglishKeepsTheBlanksBreaksAndSignsAroundTheWordsOfTheText) {
    // The last entry has the empty key, which all texts without Cyrillic or Latin letters share.
    // Such texts have to be shown unchanged instead of finding it.
    constexpr auto table = R"({
        "Nravytsya": {"ru": "Нравится", "en": "Like"},
        "Str": {"ru": "Стр. №", "en": "Page "},
        "Knyga": {"ru": "«Книга»", "en": "\"Book\""},
        "": {"ru": ": \"", "en": "no translate"}
    })";
    TestCore app(
        {.platform = {.system = {.preferredLanguage = "en"}}, .vault = {{"language_v3_data", table}}});
    const std::pair<const char*, const char*> cases[] = {
        {"\nНравится: ", "\nLike: "},
        {"Нравится", "Like"},
        {"Нравится?!", "Like?!"},
        {"Стр. №", "Page "},
        {"(Стр. №5", "(Page 5"},
        {"Стр.", "Page."},
        {"«Книга»", "\"Book\""},
        {"«Книга»: ", "\"Book\": "},
        {"Книга", "Book"},
        {": \"", ": \""},
        {" 5% ", " 5% "},
        {"汉语", "汉语"},
        {"\nНет: ", "no translate"},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(app->Rus(text), shown) << text;
}

TEST(Translation, SavedTextsOutliveTheRunAndTheSimulatorHasThemTranslated) {
    TestCoreOptions options = speaking("en");
    options.platform.system.simulator = true;
    TestCore app(options);
    // The simulator always starts in Russian, so the language is set by hand after each restart.
    app->CURRENT_LANGUAGE = "en";
    app->Rus.save("Чай & кофе");
    EXPECT_TRUE(app.host.translations.empty());

    app.restart();
    app->CURRENT_LANGUAGE = "en";
    app->Rus.save("Ошибка");
    app->Rus.save("Чай, кофе");
    // One request for two saves: Ошибка already has its English, and "Чай, кофе" has the same key
    // as the text saved before the restart, whose wording is the one sent.
    ASSERT_EQ(app.host.translations.size(), 1);
    EXPECT_EQ(app.host.translations[0].text, "Чай & кофе");
    // An answer without a text leaves the entry untranslated, and a later answer can still fill
    // it.
    app.host.translations[0].answer(std::nullopt);
    EXPECT_EQ(app->Rus("Чай & кофе"), "no translate");
    app.host.translations[0].answer("Tea & coffee");
    EXPECT_NE(app.document("language_v3_data")->find("\"Tea & coffee\""), std::string::npos);

    app.restart();
    app->CURRENT_LANGUAGE = "en";
    EXPECT_EQ(app->Rus("Чай & кофе"), "Tea & coffee");
    app.wait(5s);
    EXPECT_TRUE(app->Rus.data().contains(transliterateRusToEng(ls::do_delete_book)));
}

}  // namespace
}  // namespace moon::test
