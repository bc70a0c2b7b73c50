/*
 * Follows a book's strings through the workbench: collecting them, exporting and importing the
 * table, translating the empty entries and burning the result into a translated variant. The
 * fixture keeps the book's documents in a TestCore, and tests answer the fake host's translation
 * requests by hand. Each step reads the document that the step before it stored, so tests check
 * the stored documents and lists. The last tests scan a source folder and run the workbench
 * program on a shipped book.
 */
#include <gmock/gmock.h>

#include <QProcess>
#include <algorithm>
#include <fstream>

#include "online/server/web_translator.h"
#include "script/json.h"
#include "support/app/with_server.h"
#include "support/core/test_core.h"
#include "workbench/source_scanner.h"
#include "workbench/translation_pass.h"

namespace moon::workbench {
namespace {

using namespace moon::test;
using testing::HasSubstr;

class Workbench : public testing::Test {
protected:
    std::vector<std::string> column(std::string_view code) {
        std::vector<std::string> texts;
        for (const BookString& entry : book.loadList()) texts.emplace_back(entry[code]);
        return texts;
    }

    // Replaces the whole table with the header and these lines, so each line starts with the
    // Russian text and goes on with English and German. A failed assertion ends only this helper,
    // not the test that called it.
    void import(const std::string& lines, Merge merge = Merge::No) {
        run.writeDocument("story5_csv", BookString::headerLine() + lines);
        ASSERT_TRUE(book.convertCsvToQuestStrings(merge));
    }

    // The vault holds the page in its escaped form: "<s>n" decodes to a line break and "<amp>" to
    // "&". This member comes before the two below because both are built from it.
    TestCore run{{.vault = {{"story5", R"([{"id":1,"text":"Тёмный лес<s>nТёмный лес","answers":[
                                           {"text":"лес"},{"text":"Хлеб <amp> соль"}]}])"}}}};
    BookWorkbench book{run->storage, run->lua, run.clock(), 5};
    std::vector<FakeCoreHost::Translation>& requests = run.host.translations;
};

using Texts = std::vector<std::string>;

TEST_F(Workbench, CollectingAddsOnlyWhatIsNew) {
    import("лес\tforest\r\n");
    ASSERT_TRUE(book.collectQuestStrings());
    // "Тёмный лес" occurs twice in the page and is listed once. "лес" was in the list already and
    // keeps its place and its translation.
    EXPECT_EQ(column("ru"), (Texts{"лес", "Тёмный лес", "Хлеб & соль"}));
    EXPECT_EQ(column("en"), (Texts{"forest", "", ""}));
}

TEST_F(Workbench, TheExportedFileReadsBackEvenWithoutItsLastLineFeed) {
    import("лес\tforest\nполе\tfield\tFeld");
    const auto list = run.document("story5_strings");
    ASSERT_TRUE(book.convertQuestStringsToCsv());
    ASSERT_TRUE(book.convertCsvToQuestStrings(Merge::No));
    EXPECT_EQ(run.document("story5_strings"), list);

    ASSERT_TRUE(book.convertCsvToQuestStrings(Merge::Yes));
    // Merging appends the file's two entries behind the two in the list, even though they are the
    // same, which makes four.
    EXPECT_EQ(column("de"), (Texts{"", "Feld", "", "Feld"}));
}

TEST_F(Workbench, EveryTextComesBackFromTheExportedFileAsItWas) {
    const Texts texts{"раз\tдва", "строка\nи ещё\r", "C:\\книги\\", "\\t не табуляция", "просто текст", ""};
    StringList list;
    for (const std::string& text : texts) {
        BookString& entry = list.emplace_back();
        entry.set("ru", text);
        entry.set("comment", text);
    }
    ASSERT_TRUE(book.saveList(list));
    ASSERT_TRUE(book.convertQuestStringsToCsv());
    // Each entry stays one line of fourteen columns, for a spreadsheet to open.
    const std::string file = run.document("story5_csv").value();
    // Six texts and the header give 7 line feeds, and 14 columns need 13 tabs a line, 91 in all. A
    // raw tab or line feed inside a text would raise these counts.
    EXPECT_EQ(std::ranges::count(file, '\n'), std::ssize(texts) + 1);
    EXPECT_EQ(std::ranges::count(file, '\t'), 13 * (std::ssize(texts) + 1));

    ASSERT_TRUE(book.convertCsvToQuestStrings(Merge::No));
    EXPECT_EQ(column("ru"), texts);
    EXPECT_EQ(column("comment"), texts);
}

TEST_F(Workbench, TheImportReadsTheSequencesThatATranslatorTypes) {
    // A backslash before any other character, or at the end of a text, is only a backslash.
    import("лес\\tполе\tforest\\nfield\tC:\\x\\\t\\\\n\n");
    EXPECT_EQ(column("ru"), Texts{"лес\tполе"});
    EXPECT_EQ(column("en"), Texts{"forest\nfield"});
    EXPECT_EQ(column("de"), Texts{"C:\\x\\"});
    // The file holds two backslashes and an n. The pair reads as one backslash, so the n stays a
    // letter and no line break appears.
    EXPECT_EQ(column("fr"), Texts{"\\n"});
}

TEST_F(Workbench, BurningTakesLongTextsFirstAndEscapesWhatItInserts) {
    import("лес\tforest\nТёмный лес\t\"Dark\" \\ wood\nХлеб & соль\n");
    ASSERT_TRUE(book.burnQuestTranslation({}));
    // Indexes count from 1, as in Lua, so this is the first page, and answers[1] below is "лес".
    const Value page = run->storage.loadJson("story5_en")[1];
    // If "лес" were replaced first, "Тёмный лес" would turn into "Тёмный forest" and its own
    // translation would no longer match. The quotes and the backslash must be escaped on the way
    // in, or the page would not decode.
    EXPECT_EQ(page["text"], Value("\"Dark\" \\ wood\n\"Dark\" \\ wood"));
    EXPECT_EQ(page["answers"][1]["text"], Value("forest"));
    // An entry without a translation puts in an empty text; the Russian does not stay.
    EXPECT_EQ(page["answers"][2]["text"], Value(""));
}

TEST_F(Workbench, AVariantThatDoesNotDecodeIsNotStored) {
    import("}\tbrace\n");
    EXPECT_FALSE(book.burnQuestTranslation({}));
    EXPECT_FALSE(run.document("story5_en"));
}

TEST_F(Workbench, NothingIsWrittenForAMissingBook) {
    BookWorkbench missing(run->storage, run->lua, run.clock(), 6);
    EXPECT_FALSE(missing.collectQuestStrings());
    EXPECT_FALSE(missing.convertCsvToQuestStrings(Merge::No));
    EXPECT_FALSE(missing.burnQuestTranslation({}));
    EXPECT_FALSE(run.document("story6_strings"));
}

TEST_F(Workbench, ThePassFillsEmptyEntriesAndAPauseSaves) {
    import("лес\nполе\tfield\nдом\nсад\n");
    TranslationPass pass(book, run.host, run.platform().timers, {});
    pass.translateQuestStrings();
    // Long enough for the first request to go out, but not the second.
    run.wait(15ms);
    ASSERT_EQ(requests.size(), 1u);
    // The quotes around the answer are gone in the stored entry.
    requests[0].answer("\"forest\"");

    pass.togglePause();
    run.wait(10s);
    EXPECT_EQ(requests.size(), 1u);
    // The list is read from storage, so this shows that the pause itself has saved the first
    // answer.
    EXPECT_EQ(column("en"), (Texts{"forest", "field", "", ""}));

    pass.togglePause();
    run.wait(1s);
    ASSERT_EQ(requests.size(), 3u);
    // The answers arrive in reverse order, and each still lands in its own entry. The failed one
    // leaves "дом" empty, and the pass counts as successful all the same.
    requests[2].answer("garden");
    requests[1].answer(std::nullopt);
    run.wait(5s);
    EXPECT_EQ(pass.outcome(), true);
    EXPECT_EQ(column("en"), (Texts{"forest", "field", "", "garden"}));
}

TEST_F(Workbench, ATranslationBackNeverTouchesTheRussian) {
    import("лес\tforest\n");
    TranslationPass pass(book, run.host, run.platform().timers, {.direction = {"en", "ru"}, .force = true});
    pass.translateQuestStrings();
    run.wait(1s);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].text, "forest");
    requests[0].answer("роща");
    run.wait(5s);
    EXPECT_EQ(column("ru"), Texts{"лес"});
    // The translation back goes into the "test" column, where it can be compared with the Russian
    // source.
    EXPECT_EQ(column("test"), Texts{"роща"});
}

TEST(SourceScanner, RegistersWhatGoesIntoRus) {
    TestCore run({.platform = {.system = {.preferredLanguage = "en"}}});
    std::ofstream(run.dir() / "menu.cpp") << R"(show(m.Rus("Вперёд"), "Данные");)";
    ASSERT_TRUE(searchAllSourcesForRus(run.dir(), run->Rus));
    // Only the argument of Rus is registered. "Данные" stands in the same call of show but outside
    // Rus, so it must not appear.
    EXPECT_THAT(run.document("language_v3_data").value_or(""),
                AllOf(HasSubstr("Вперёд"), HasSubstr("no translate"), Not(HasSubstr("Данные"))));
    EXPECT_FALSE(searchAllSourcesForRus(run.dir() / "missing", run->Rus));
}

TEST(WorkbenchTool, TakesAShippedBookToAVariantThatOpens) {
    // The server comes first because the settings of the run below hold its addresses.
    StandInServer server;
    TestCore run({.settings = server.settings({}), .platform = {.bundle = shippedBundle()}});
    const auto tool = [&](const char* operation) {
        // The program gets the folder above the documents, so it works on the same files as this
        // run, and each side sees what the other has stored.
        const auto data = QString::fromStdString(run.directories().documents.parent_path());
        return QProcess::execute(QString::fromStdString(binaryDir() / "workbench"),
                                 {operation, "1001", "--data-dir", data});
    };
    // Collecting has to finish before the pass starts, since the pass fills the list that it
    // stores.
    ASSERT_EQ(tool("collect"), 0);

    // On the test's clock, which skips the pauses.
    BookWorkbench book(run->storage, run->lua, run.clock(), 1001);
    WebTranslator service(run.platform().http, run->settings);
    TranslationPass pass(book, service, run.platform().timers, {});
    pass.translateQuestStrings();
    ASSERT_TRUE(run.waitUntil([&] { return pass.outcome() == true; }, 60s));

    // The order matters: import reads the table that export writes, and burn uses the list that
    // import stores.
    for (const char* operation : {"export", "import", "burn"}) ASSERT_EQ(tool(operation), 0) << operation;
    // An unknown operation ends with exit code 1.
    EXPECT_EQ(tool("polish"), 1);

    AppSetup setup = shippedBook();
    setup.system.preferredLanguage = "en";
    setup.vault["story1001_en"] = run.document("story1001_en").value();
    TestApp app(setup);
    EXPECT_TRUE(app.waitFor("[en] ")) << app.describeScreen();
}

}  // namespace
}  // namespace moon::workbench
