/*
 * Checks how a book comes from the app's vault, the device or a download, and what is shown and
 * stored afterwards. Tests place documents and vault files before the engine starts, call a
 * loading method of stories, and then look at the open book, the recorded arrivals and the stored
 * texts. Much of it concerns bad input: damaged files are replaced from their _backup twins, and
 * failed or late downloads must not overwrite a stored book.
 */
#include <gmock/gmock.h>

#include "support/engine/test_engine.h"

namespace moon::test {
namespace {

using testing::ElementsAre;

// The text goes into the JSON unescaped, so it must hold no quotes or backslashes. Tests also
// compare stored files with this exact string.
std::string bookSaying(const std::string& text) {
    return R"([{"id":1,"text":")" + text + R"(","answers":[]}])";
}

// The result belongs to book 1001 whichever book is open, which is what lets a test deliver it
// late.
BookDownload download(TestEngine& app, std::string_view text) {
    return BookDownload::decode(app.core().lua, TestEngine::kBook, text);
}

TEST(Loading, FromTheVaultRestoresThePlaceAndReloadsFunctions) {
    // Page 2 is both the saved place and the page named by reloadFunctions. Its answer needs page
    // 9, which was not visited, yet loads becomes 1: reloading applies the answer's changes
    // without asking its conditions.
    const std::string book = R"([{"id":1},{"id":2,"answers":[{"need":9,"var_add":["loads",1]}]}])";
    TestEngine app({.documents = {{"story1001currentPage", "2"},
                                  {"story1001like", "-1"},
                                  {"story1001globalVars", R"({"reloadFunctions":2})"}},
                    .vault = {{"story1001", book},
                              {"story1001name", "Маяк"},
                              {"story1001cover", "c.png"},
                              {"commentsstory1001", R"([{"text":"да"}])"}}});
    app->stories.loadStoryFromVault();
    EXPECT_EQ(app->book.id, 2);
    EXPECT_THAT(app.above.arrivals, ElementsAre(Arrival::Appear));
    EXPECT_EQ(app->variables.get("loads"), Value(1));
    EXPECT_EQ(app->book.like, -1);
    EXPECT_EQ(app->book.comments.size(), 1);
    EXPECT_EQ(app.core().profile.cover(), "c.png");
    EXPECT_EQ(app.document("story1001len"), std::to_string(book.size()));

    // After a restart the last book can be found only through what was stored, including that it
    // came from the vault.
    app.restart();
    app->stories.closeBook();
    ASSERT_TRUE(app->stories.reopenLastBook());
    EXPECT_EQ(app->book.name, "Маяк");
    EXPECT_TRUE(app->book.bookIsFromVault);

    app->stories.closeBook();
    // The backup has to go as well, since a missing or damaged state could otherwise be taken from
    // it.
    ASSERT_TRUE(app.core().storage.deleteFileAndBackup("story1001state"));
    EXPECT_FALSE(app->stories.reopenLastBook());
}

/// The vault's book is read only where its pages are needed: to learn that it is there or how long
/// it is, the size of its file does.
TEST(Loading, FromTheVaultReadsTheBookFileOnce) {
    const std::string book = chainOfPages(3);
    TestEngine app({.vault = {{"story1001", book}, {"story1001name", "Маяк"}}});
    int reads = 0;
    // The gate refuses nothing; it only counts the reads of the book's own file.
    app.platform().files.setGate([&](FileOperation operation, std::string_view name) {
        if (operation == FileOperation::Read && name == "vault/story1001") ++reads;
        return true;
    });
    EXPECT_TRUE(app->bookFiles.isShipped(TestEngine::kBook));
    EXPECT_FALSE(app->bookFiles.isShipped(7001));
    app->stories.loadStoryFromVault();
    EXPECT_EQ(app->book.id, 1);
    // The total includes the isShipped calls above, so those did not read the file, and the length
    // below was found without a second read.
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(app.document("story1001len"), std::to_string(book.size()));
}

TEST(Loading, APlaceThatIsNoNumberIsTakenFromItsTwinAndKept) {
    TestEngine app({.documents = {{"story1001currentPage", "\x7f\x03garbled"},
                                  {"story1001currentPage_backup", "4"},
                                  {"story1001tab", "?"},
                                  {"story1001tab_backup", "2"}},
                    .vault = {{"story1001", R"([{"id":1},{"id":2},{"id":3},{"id":4}])"}}});
    app->stories.loadStoryFromVault();
    EXPECT_EQ(app->book.id, 4);
    EXPECT_EQ(app->book.tab, 2);
    EXPECT_TRUE(app.waitFor("Сохранение в файле story1001currentPage повреждено."));

    // The repair is written back after a delay, so the documents are read only once some time has
    // passed.
    app.wait(5s);
    EXPECT_EQ(app.document("story1001currentPage"), "4");
    EXPECT_EQ(app.document("story1001currentPage_backup"), "4");
}

TEST(Loading, AReadingStateOfTheWrongFormIsTakenFromItsTwinsAndKept) {
    // Each pair holds the damaged text and its whole twin. Most of the damaged ones can be parsed
    // but have the wrong form: a page of 4.5, a negative tab, a string in place of a table, or a
    // list and a table exchanged. In the page stack, [2,2] stands for thread 2 of page 2.
    const std::map<std::string, std::pair<std::string, std::string>> damagedAndWhole = {
        {"story1001currentPage", {"4.5", "3"}},
        {"story1001tab", {"-1", "2"}},
        {"story1001like", {"garbled", "1"}},
        {"story1001superLike", {"7", "1"}},
        {"story1001vars", {R"("gold")", R"({"gold":5})"}},
        {"story1001globalVars", {R"("tab")", R"({"tab":2,"seen":1})"}},
        {"story1001pagesStack", {R"({"a":1})", "[1,[2,2]]"}},
        {"story1001assocPagesStack", {"[1,2]", R"({"1":true,"2_2":true})"}},
    };
    TestCoreOptions options{.vault = {{"story1001", R"([{"id":1},{"id":2},{"id":3}])"}}};
    for (const auto& [key, texts] : damagedAndWhole) {
        options.documents[key] = texts.first;
        options.documents[key + "_backup"] = texts.second;
    }
    TestEngine app(options);
    // The reading state is loaded before the story, so the place, the variables and the history
    // are there when the page is shown.
    app->progress.loadReadingState();
    app->stories.loadStoryFromVault();

    EXPECT_EQ(app->book.id, 3);
    EXPECT_EQ(app->book.tab, 2);
    EXPECT_EQ(app->book.like, 1);
    EXPECT_EQ(app->book.superLike, 1);
    EXPECT_EQ(app->variables.get("gold"), Value(5));
    EXPECT_EQ(app->variables.get("global seen"), Value(1));
    EXPECT_EQ(app->history.at(2), PageRef::inThread(2, 2));
    EXPECT_TRUE(app->history.visited(Value(1)));
    EXPECT_TRUE(app.waitFor("Загрузка резервной версии."));

    app.wait(10s);
    for (const auto& [key, texts] : damagedAndWhole) {
        const auto stored = app.document(key);
        // Loading may itself change these values, so the test does not expect the twin's old text,
        // only that the damaged one is gone and both files agree.
        EXPECT_NE(stored, texts.first) << key;
        EXPECT_EQ(app.document(key + "_backup"), stored) << key;
    }
}

TEST(Loading, ReloadsFunctionsOnlyFromAPageThatANumberNames) {
    const std::string book = R"([{"id":1},{"id":2,"answers":[{"var_add":["loads",1]}]}])";
    // Each value is put into the JSON as it stands, so the first is the string "2" and not the
    // number. Page 2 would set loads if it ran; 9 names no page, and 2.5 and true are no page
    // numbers.
    for (const std::string_view page : {R"("2")", "9", "2.5", "true"}) {
        SCOPED_TRACE(page);
        TestEngine app(
            {.documents = {{"story1001globalVars", R"({"reloadFunctions":)" + std::string(page) + "}"}},
             .vault = {{"story1001", book}}});
        app->stories.loadStoryFromVault();
        EXPECT_TRUE(app->variables.get("loads").isNil());
    }
}

TEST(Loading, ChoosesTheLanguage) {
    TestEngine app({.documents = {{"story1001", bookSaying("ru")}, {"story1001_en", bookSaying("en")}},
                    .vault = {{"story1001", bookSaying("ru")},
                              {"story1001_en", bookSaying("en")},
                              {"story1001_fr", bookSaying("fr")}}});
    // Each row gives the language, the text expected from the device and the one expected from the
    // vault. The file without a suffix holds the Russian text. For "de" the two sources differ:
    // the device falls back to the Russian text, the vault to the English one.
    const std::array<std::string, 3> cases[] = {
        {"ru", "ru", "ru"}, {"en", "en", "en"}, {"fr", "ru", "fr"}, {"de", "ru", "en"}};
    for (const auto& [language, onDevice, shipped] : cases) {
        app.core().CURRENT_LANGUAGE = language;
        app->stories.loadStoryFromHard();
        EXPECT_EQ(app->book.page(1).text(), onDevice) << language;
        app->stories.loadStoryFromVault();
        EXPECT_EQ(app->book.page(1).text(), shipped) << language;
    }
}

TEST(Loading, AnAuthorWritesTheOwnTextAndATranslationIsOnlyRead) {
    TestEngine app({.documents = {{"story1001", bookSaying("ru")}, {"story1001_en", bookSaying("en")}}});
    app.core().CURRENT_LANGUAGE = "en";
    app->stories.loadStoryFromHard();
    ASSERT_EQ(app->book.page(1).text(), "en");
    // The change is made while the translation is open, so this save must not put English text
    // into the book's own file.
    app->sandbox.runDeployLua("pages[1].text = 'en, changed'; saveStory(true)");
    // The author's role comes after the load on purpose: the translation is still the open text
    // when the upload is tried, and the upload gives up.
    app.becomeAuthor();
    std::optional<UploadResult> upload;
    app->stories.saveStoryToServer([&](UploadResult result) { upload = result; });
    EXPECT_EQ(upload, UploadResult::GaveUp);
    EXPECT_EQ(app->bookFiles.readStored(TestEngine::kBook).page(1).text(), "ru");

    // The language is still "en", but an author now gets the book's own text.
    app->stories.loadStoryFromHard();
    ASSERT_EQ(app->book.page(1).text(), "ru");
    app->book.page(1).setText("ru, changed");
    // Marks page 1 as changed before the save, which then writes it to the own file and leaves the
    // translation as it was.
    app->book.whatPartShouldISave.mark(1);
    app->stories.saveStory(Save::Hard);
    EXPECT_EQ(app->bookFiles.readStored(TestEngine::kBook).page(1).text(), "ru, changed");
    EXPECT_EQ(app.document("story1001_en"), bookSaying("en"));
}

TEST(Loading, ALeftPreviewSkipsOneLoadOfThatBookOnly) {
    TestEngine app({.documents = {{"story1001", bookSaying("a")}, {"story5", bookSaying("b")}}});
    // The flag is used up by one load: the first leaves the book without pages and the second
    // reads it as usual.
    app->stories.dontLoadNextBook = true;
    app->stories.loadStoryFromHard();
    EXPECT_EQ(app->book.loaded(), Loaded::Nothing);
    app->stories.loadStoryFromHard();
    EXPECT_EQ(app->book.page(1).text(), "a");

    // Set while book 1001 is open, the flag has no effect once book 5 has been opened.
    app->stories.dontLoadNextBook = true;
    app->stories.openBook(5);
    app->stories.loadStoryFromHard();
    EXPECT_EQ(app->book.page(1).text(), "b");
}

TEST(Loading, ADownloadIsStoredAndShownEvenWithoutItsComments) {
    TestEngine app({.documents = {{"commentsstory1001", "[1]"}}});
    app->stories.showLoadedBook(download(app, chainOfPages(3)));
    EXPECT_EQ(app.document("story1001"), chainOfPages(3));
    EXPECT_EQ(app.document("storyName"), "story1001");
    // The test server side has offered no comments yet, so the stored ones stay and the pages are
    // kept all the same.
    EXPECT_EQ(app.document("commentsstory1001"), "[1]");
    EXPECT_THAT(app.above.arrivals, ElementsAre(Arrival::Instant));
    EXPECT_EQ(app.above.count("getOutbooksGroup"), 1);

    app.above.comments = app.json("[2]").asTable();
    app->stories.refreshComments();
    EXPECT_EQ(app.document("commentsstory1001"), "[2]");
}

TEST(Loading, ALateDownloadNeverBecomesAnotherBook) {
    TestEngine app;
    // Opens book 5 from its description, in which the id and the state are strings and still have
    // to be read as numbers.
    app->stories.saveInfoToHard(app.json(R"({"id": "5", "name": "Пять", "state": "2", "len": 40})"));
    app->stories.showLoadedBook(download(app, chainOfPages(3)));
    EXPECT_EQ(app->book.storyName(), "story5");
    EXPECT_EQ(app->book.state, BookState::Published);
    EXPECT_EQ(app.document("story5name"), "Пять");
    // The pages of book 1001 must not end up under the name of the book that is open now.
    EXPECT_EQ(app.document("story5"), std::nullopt);
}

TEST(Loading, OnlyAnEmptyAnswerStartsANewBookAndNeverOverAStoredOne) {
    TestEngine app;
    app.becomeAuthor();
    app->stories.showLoadedBook(download(app, ""));
    EXPECT_EQ(app.document("story1001"), R"([{"answers":[],"id":1,"text":""}])");

    // With a book on the device, a reply that lists no pages must bring up the stored text and not
    // a blank first page.
    app.writeDocument("story1001", bookSaying("труд"));
    app->stories.showLoadedBook(download(app, "[]"));
    EXPECT_EQ(app->book.page(1).text(), "труд");

    // Three kinds of failure: a request that brought no text, a reply that is not JSON, and JSON
    // that is not a list of pages. None of them may touch the stored book.
    for (const BookDownload& failed : {BookDownload{.book = TestEngine::kBook}, download(app, "<html>"),
                                       download(app, R"({"error":1})")}) {
        // Each failure ends at the main menu, so the book is opened again before the next one.
        app->stories.openBook(TestEngine::kBook);
        app->stories.showLoadedBook(failed);
        EXPECT_EQ(app.document("story1001"), bookSaying("труд"));
    }
    EXPECT_EQ(app.above.count("showMainMenu"), 3);
    // The request that gave up has shown its own alert; the two damaged answers share one.
    EXPECT_EQ(app.platform().alerts.open().size(), 1u);
    EXPECT_TRUE(app.shows("Ошибка loadExactBook"));
}

TEST(Loading, AReaderWithoutPagesIsToldOnAPreviewAndElseSentToTheMenu) {
    TestEngine app;
    // The same reply is handled in two ways, and this field decides: a preview shows an alert and
    // keeps the book open, while ordinary reading goes to the main menu and stores nothing.
    app->book.isDemoPage = true;
    app->stories.showLoadedBook(download(app, ""));
    EXPECT_TRUE(app.shows("Квест не опубликован или повреждён."));
    EXPECT_TRUE(app->book.isOpen());

    app->book.isDemoPage = false;
    app->stories.showLoadedBook(download(app, ""));
    EXPECT_EQ(app.above.count("showMainMenu"), 1);
    EXPECT_EQ(app.document("story1001"), std::nullopt);
}

TEST(ServerError, ReleasesTheLockAndOffersTheReply) {
    TestEngine app;
    const BusyHold hold = app.above.isntLocked();
    bool done = false;
    // The error carries its own copy of the hold. The lock must be free right after the call,
    // although the copy above still exists.
    app->stories.serverError({.operation = "login", .blockedByOperator = true, .reply = "mts", .hold = hold},
                             [&] { done = true; });
    EXPECT_FALSE(app.above.locked);
    EXPECT_TRUE(app.shows("ваш оператор блокирует"));
    // Pressing the button replaces the alert with one that shows the reply under the operation's
    // name. The callback has not run at that point and follows within a second, without the second
    // alert being answered.
    app.answerAlert("Посмотреть ответ сервера");
    EXPECT_EQ(app.alert()->title, "Ответ сервера на ошибку login");
    EXPECT_EQ(app.alert()->message, "mts");
    EXPECT_FALSE(done);
    app.wait(1s);
    EXPECT_TRUE(done);

    // An error without a reply has no button to view it; only OK and the diagnosis are offered.
    app->stories.serverError({});
    EXPECT_THAT(app.alert()->buttons, ElementsAre("OK", "Диагностика"));
    app.answerAlert("Диагностика");
    EXPECT_EQ(app.above.count("networkDiagWindow"), 1);
}

}  // namespace
}  // namespace moon::test
