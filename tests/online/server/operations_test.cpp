#include <functional>

#include "client_test.h"
#include "online/server/outside_services.h"

namespace moon::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Outcome = BookDownload::Outcome;

class OperationsTest : public ClientTest {
protected:
    // The pages are decoded from the constant and not downloaded, so a test that counts requests
    // still starts from none.
    void openBook() {
        m.stories.openBook(kBook);
        ASSERT_TRUE(m.stories.loadStoryFromVar(BookDownload::decode(m.lua, kBook, kPages)));
    }

    /// The book's pages, asked for while it is the open one, as a launch asks for them.
    std::optional<Outcome> download(BookId book) {
        // A download for a book that is not the open one is dropped without a callback, so the
        // book is opened first. One that is already open is left alone.
        if (!m.book.isOpen() || m.book.bookId() != book) m.stories.openBook(book);
        // Stays empty when the callback does not run within the whole series, which is how a
        // dropped download is told from a failed one.
        std::optional<Outcome> outcome;
        client.books.loadExactBook(book, [&](const BookDownload& download) { outcome = download.outcome; });
        app.wait(kWholeSeries);
        return outcome;
    }
};

TEST_F(OperationsTest, OnlyATrulyEmptyAnswerPassesForABookWithoutPages) {
    logIn();
    const BookId draft = server.library.addBook({.state = stand_in::Book::kInProgress, .author = 1}).id;
    EXPECT_EQ(download(draft), Outcome::Empty);
    EXPECT_EQ(download(kBook), Outcome::Received);
    // The body is as empty as that of the draft above; the status alone turns `Empty` into
    // `Damaged`.
    server.answerWith({.status = 404}, "try_load_book");
    EXPECT_EQ(download(kBook), Outcome::Damaged);
    server.inject(Fault::Garble, "try_load_book");
    EXPECT_EQ(download(kBook), Outcome::Damaged);

    // The mark silences one download and is used up by it: the next one reports `GaveUp` again.
    m.stories.dontLoadNextBook = true;
    EXPECT_EQ(download(kBook), std::nullopt);
    server.goAway();
    EXPECT_EQ(download(kBook), Outcome::GaveUp);
}

TEST_F(OperationsTest, ABookThatIsNoLongerAwaitedIsDroppedWithoutAWord) {
    const std::pair<const char*, std::function<void()>> leavings[] = {
        {"its preview left", [&] { m.stories.dontLoadNextBook = true; }},
        {"another book opened", [&] { m.stories.openBook(kBook + 1); }},
        {"the book closed", [&] { m.stories.closeBook(); }},
    };
    for (const auto& [leaving, leave] : leavings) {
        SCOPED_TRACE(leaving);
        // Two ways for the book to come too late: a good answer that was held back, and a series
        // of failures that ends after the reader has left.
        for (const Fault fault : {Fault::Hold, Fault::Drop}) {
            server.heal();
            server.inject(fault, "try_load_book", TestServer::kAlways);
            m.stories.openBook(kBook);
            bool heard = false;
            client.books.loadExactBook(kBook, [&](const BookDownload&) { heard = true; });
            exchange();
            leave();
            // Takes the lock as the next screen would. The abandoned download must not release it,
            // which the `menuLock` check after the wait confirms.
            ASSERT_TRUE(m.busy.isntLocked()) << "the wait of the screen that followed";
            server.release();
            app.wait(2 * kWholeSeries);
            EXPECT_FALSE(heard);
            EXPECT_EQ(takeAlert(), "");
            EXPECT_TRUE(m.busy.menuLock());
            EXPECT_FALSE(m.stories.dontLoadNextBook) << "the mark was spent on this book";
            // Frees the lock taken above; without this the next round could not take it.
            m.busy.lockOut();
        }
    }
}

TEST_F(OperationsTest, ABooksInformationIsStoredOnlyUnderTheIdThatWasAskedFor) {
    std::vector<std::string> heard;
    const auto ask = [&](BookId book) {
        client.books.loadExactBookAndInfo({
            .book = book,
            .onBook = [&](const BookDownload& download) { heard.push_back(json::encode(download.pages)); },
            .onFailure = [&](const std::string& text) { heard.push_back("failed: " + text.substr(0, 2)); },
        });
        app.wait(kWholeSeries);
    };
    ask(kBook);
    ask(404);
    // The answer is sound in itself but belongs to book 5001, while 6 is asked for. It has to
    // fail, and its name must not replace the stored `Маяк` of 5001.
    server.answerWith({.body = R"({"id": 5001, "name": "Чужое", "json": "[{\"id\":1}]"})"}, "and_info");
    ask(6);
    // A book that is no book leaves nothing of itself behind.
    for (const char* damaged :
         {R"({"id": 1005, "name": "Битый", "state": 2, "len": 7, "cover": "c", "json": "[]"})",
          R"({"id": 1005, "name": "Битый", "json": "garbage"})",
          R"({"id": 1005, "name": "Битый", "state": [], "json": "[{\"id\":1}]"})", "[]", ""}) {
        server.answerWith({.body = damaged}, "and_info");
        ask(1005);
    }
    server.goAway();
    ask(kBook);

    // Nine calls, nine entries. The four that begin with a brace are the foreign book and the
    // three damaged objects. The last, `null`, is the server being away: that reaches `onBook`
    // without pages, not `onFailure`.
    EXPECT_THAT(heard, ElementsAre(kPages, "failed: no", "failed: {\"", "failed: {\"", "failed: {\"",
                                   "failed: {\"", "failed: []", "failed: ", "null"));
    EXPECT_EQ(m.storage.loadData("story5001name"), "Маяк");
    for (const char* key : {"name", "len", "state", "cover", "bookId"})
        EXPECT_EQ(m.storage.loadData(std::string("story1005") + key), std::nullopt) << key;
    EXPECT_FALSE(m.book.isOpen());
    EXPECT_EQ(takeAlert(), "Ошибка loadExactBookAndInfo");
}

TEST_F(OperationsTest, AnUploadIsSavedOnlyWhenTheServerSaysOk) {
    std::vector<UploadResult> results;
    const auto upload = [&](const std::string& name) {
        m.book.name = name;
        client.books.updateExactBook(m.book, {}, [&](UploadResult result) { results.push_back(result); });
    };
    logIn();
    openBook();
    // Four empty answers cover the first try and its three retries, so the upload gives up. With
    // three, the last retry would be saved.
    server.answerWith({.body = ""}, "update", 4);
    upload("не дошло");
    app.wait(kWholeSeries);
    EXPECT_EQ(takeAlert(), "Ошибка updateExactBook");
    upload("дошло");
    exchange();
    EXPECT_EQ(takeAlert(), "Готово");
    EXPECT_THAT(results, ElementsAre(UploadResult::GaveUp, UploadResult::Saved));

    // Only the first try of the older upload fails, and the newer one starts a second later. A
    // late retry of the older must not put its name back over the newer.
    server.inject(Fault::Drop, "update");
    upload("старое");
    app.wait(1s);
    upload("новое");
    app.wait(kWholeSeries);
    EXPECT_EQ(server.library.findBook(kBook)->name, "новое");
}

TEST_F(OperationsTest, NoForeignPageAndNoGiveUpPassesForALoginsAnswer) {
    using enum AccountAnswer;
    // Gives the result together with the title of the alert, so each case below also settles
    // whether the user was told anything.
    const auto tryLogin = [&](const std::string& password) {
        std::optional<AccountAnswer> result;
        client.accounts.tryToLogin("ann@example.org", password, {},
                                   [&](AccountAnswer answer, const Table&) { result = answer; });
        app.wait(kWholeSeries);
        return std::pair(result, takeAlert());
    };
    const auto quietly = [](AccountAnswer answer) { return testing::Pair(answer, ""); };
    const auto failed = testing::Pair(Failed, "Ошибка tryToLogin");

    EXPECT_THAT(tryLogin("p&ss"), quietly(Accepted));
    EXPECT_THAT(tryLogin("wrong"), quietly(Refused));
    // The username is a word that could come from a phone operator's page. Inside a proper answer
    // it must not turn a login into a failure.
    server.answerWith({.body = R"({"userIdGen3": "u1", "username": "mts"})"}, "login");
    EXPECT_THAT(tryLogin("p&ss"), quietly(Accepted));
    for (const Response& page : {Response{.status = 403, .body = "{}"},
                                 {.body = "megafon"},
                                 {.body = "\n<html>"},
                                 {.body = ""},
                                 {.body = "[]"},
                                 {.body = "{}"},
                                 {.body = R"({"userIdGen3": []})"}}) {
        // Replaces one answer only. The password is right, so a second try would be accepted;
        // `Failed` therefore also shows that a login is not repeated.
        server.answerWith(page, "login");
        EXPECT_THAT(tryLogin("p&ss"), failed) << page.body;
    }
    server.goAway();
    EXPECT_THAT(tryLogin("p&ss"), failed);
}

TEST_F(OperationsTest, RegistrationAndPasswordRestoreTellTheirAnswersApart) {
    std::vector<AccountAnswer> registered;
    std::vector<RestoreAnswer> restored;
    BusyHold hold;
    const auto both = [&] {
        // Restoring comes before registering and is answered first, so in the first round the
        // address is still unknown. In the second round the account exists: the restore is sent
        // and the registration refused.
        client.accounts.passwordRestore("bo@example.org", {},
                                        [&](auto answer) { restored.push_back(answer); });
        exchange();
        client.accounts.tryToRegister("bo@example.org", "pw", "Бо", hold,
                                      [&](auto answer) { registered.push_back(answer); });
        app.wait(1100ms);
    };
    both();
    both();
    hold = m.busy.isntLocked();
    ASSERT_TRUE(hold);
    // One garbled answer for each of the two requests in `both`.
    server.inject(Fault::Garble, ".php", 2);
    both();

    EXPECT_THAT(registered,
                ElementsAre(AccountAnswer::Accepted, AccountAnswer::Refused, AccountAnswer::Failed));
    // The garbled restore makes no callback, so three rounds leave two entries here but three
    // above.
    EXPECT_THAT(restored, ElementsAre(RestoreAnswer::UnknownEmail, RestoreAnswer::Sent));
    EXPECT_EQ(takeAlert(), "Ошибка tryToRegister");
    EXPECT_FALSE(m.busy.menuLock());
}

TEST_F(OperationsTest, ALikeCountsAfterAnHourAndIsUndoneOnlyWhenItGivesUp) {
    openBook();
    m.profile.curentBookAuthorId.set("1");
    m.book.superLike = 1;
    // One second short of the hour: neither the like nor the dislike leaves the app.
    m.storage.saveData("totalTimeInApp", 3599);
    client.readers.createNewLike(kBook, Like::Super);
    client.readers.createNewDisLike(kBook);
    app.wait(2s);
    EXPECT_EQ(sent(".php"), 0u);

    m.storage.saveData("totalTimeInApp", 3600);
    // Both dropped tries are of the same like, and the third gets through. The mark stays, and the
    // earnings are 1 and not 3.
    server.inject(Fault::Drop, "like", 2);
    client.readers.createNewLike(kBook, Like::Super);
    app.wait(kWholeSeries);
    EXPECT_EQ(m.book.superLike, 1);
    EXPECT_TRUE(m.profile.favorite_authors().has("1"));
    EXPECT_THAT(server.library.marks, ElementsAre(testing::Field(&stand_in::Mark::superLiked, true)));
    EXPECT_EQ(server.library.findBook(kBook)->earnings, 1)
        << "reported once, however often the like is tried";

    server.goAway();
    // The stored mark belongs to book 5001, but book 6 is open by the time the series gives up.
    // The undoing has to go by the book of the request: the stored mark becomes 0 and the open
    // book's stays 1.
    m.storage.saveData("story5001like", -1);
    client.readers.createNewDisLike(kBook);
    m.stories.openBook(6);
    m.book.like = 1;
    app.wait(kWholeSeries);
    EXPECT_EQ(takeAlert(), "Ошибка createNewDisLike");
    EXPECT_EQ(m.storage.loadData("story5001like"), "0");
    EXPECT_EQ(m.book.like, 1) << "the mark of the book that is open now";
}

TEST_F(OperationsTest, AViewCountIsShownOnlyWhenItIsOne) {
    openBook();
    // The first answer sets the count to 12 and each later one must leave it there. The 7 is a
    // good number under a bad status, and -3 is a number but no count.
    for (const Response& answer : {Response{.body = "12"},
                                   {.body = "<html>"},
                                   {.status = 404, .body = "7"},
                                   {.body = "-3"},
                                   {.body = ""}}) {
        server.answerWith(answer, "getStoryViews");
        client.readers.getStoryViews(kBook);
        exchange();
        EXPECT_EQ(m.book.storyViews, "12") << answer.body;
    }
    EXPECT_EQ(takeAlert(), "");
}

TEST_F(OperationsTest, AGarbledCommentListIsNeverStoredOverTheSavedOne) {
    openBook();
    const std::string saved = R"([{"text":"saved"}])";
    m.storage.saveData("commentsstory5001", saved);
    for (const char* garbled : {"", "{}", "[[1]]", R"({"text":"hi"})", "Warning: line 7"}) {
        SCOPED_TRACE(garbled);
        // Comments are asked for again after a useless answer, so the garbled one has to last
        // through all the tries.
        server.answerWith({.body = garbled}, "try_load_comment_new", TestServer::kAlways);
        m.stories.refreshComments({});
        app.wait(kWholeSeries);
        EXPECT_EQ(takeAlert(), "Ошибка loadComments");
        EXPECT_EQ(m.storage.loadData("commentsstory5001"), saved);
    }
    server.heal();
    m.stories.refreshComments({});
    exchange();
    // An empty list is a proper answer and does replace the saved comments; only a body of the
    // wrong form is kept out.
    EXPECT_EQ(m.storage.loadData("commentsstory5001"), "[]");
}

TEST_F(OperationsTest, ACommentIsSentOnceAndReachesReadersAndTheOneItAnswers) {
    openBook();
    // The ampersand and the Cyrillic letters have to survive the way to the server and back, which
    // the comparison with the loaded comment checks.
    const NewComment note{kBook, m.lua.record({{"id", 3}}), "Опечатка & ещё", "u1", "Бо"};
    server.inject(Fault::Drop, "create_comment");
    client.readers.createNewComment(note);
    app.wait(kWholeSeries);
    EXPECT_EQ(takeAlert(), "Ошибка createNewComment");
    // A comment is not tried again even when its request was lost, so the same text cannot be
    // posted twice by a retry.
    EXPECT_EQ(sent("create_comment"), 1u);

    // Set by hand to show what success stores: the comments the book holds at that moment, not a
    // list fetched from the server.
    m.book.comments = m.lua.list({"mine"});
    client.readers.createNewComment(note);
    exchange();
    EXPECT_EQ(takeAlert(), "Готово");
    EXPECT_EQ(m.storage.loadData("commentsstory5001"), R"(["mine"])");

    std::optional<Comment> loaded;
    // Lua lists count from 1, so this is the first comment.
    client.readers.loadComments(kBook, [&](const Table& list) { loaded = Comment::read(m.lua, list[1]); });
    exchange();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(std::tie(loaded->text, loaded->page, loaded->username),
              std::make_tuple(note.text, 3, note.username));

    std::vector<CommentReply> replies;
    client.readers.loadCommentsAnswers([&](auto list) { replies = list; });
    exchange();
    EXPECT_THAT(replies, ElementsAre(testing::FieldsAre(kBook, note.text)));
}

TEST_F(OperationsTest, ScriptsFetchModulesAndTranslateForTheCrowd) {
    openBook();
    server.serve("/module", "return 42");
    // The script's callback puts its result into the global `got`, which is read back after the
    // wait. `base` is set on each run because the scripts build their addresses from it.
    const auto run = [&](const std::string& code) {
        m.variables.set("base", server.url());
        m.sandbox.runDeployLua(code);
        app.wait(500ms);
        return m.variables.get("got");
    };
    // The callback does not run for a module that cannot be fetched, so `got` has no value yet.
    // This has to come first, before another run sets it.
    EXPECT_EQ(run("loadLua(base .. 'missing', function(text) got = text end)"), Value());
    EXPECT_TRUE(app.waitFor("Модуль не был загружен", 20s));
    EXPECT_EQ(run("loadLua(base .. 'module', function(text) got = text end)"), Value("return 42"));
    EXPECT_EQ(run("loadEmptyLocaleString('de', function(list) got = list[1].text end)"), Value("Маяк"));
    EXPECT_EQ(run("saveLocaleString('de', 5001, 'Turm', function(text) got = text end)"), Value("ok"));
    // The saved translation was for the only text without one, so the list that held `Маяк` is now
    // empty.
    EXPECT_EQ(run("loadEmptyLocaleString('de', function(list) got = #list end)"), Value(0));
}

TEST_F(OperationsTest, TheCodeRunnerFindsErrorsAndAnythingButItsReplyIsNoConnection) {
    std::vector<Value> errors;
    const auto check = [&](const std::string& code) {
        m.outside.luaCheck(code, [&](const Table& reply) { errors.push_back(reply["Errors"]); });
        exchange();
    };
    for (const Response& bad :
         {Response{.body = "[]"}, {.body = "{"}, {.status = 401, .body = "{}"}, {.status = 500}}) {
        server.answerWith(bad, "rundotnet");
        check("x = 1");
    }
    // None of the four replies reaches the callback: a list, broken JSON, and two error statuses,
    // one of them with a sound body. The notice tells the user instead.
    EXPECT_THAT(errors, IsEmpty());
    EXPECT_TRUE(app.waitFor("Нет связи с сервером проверки луа", 20s));

    check("x = 1 + 2");
    check("x = = 1");
    // A reply without `Errors` means that the code is sound, so the first value is empty; the
    // second is the text of the error.
    EXPECT_THAT(errors, ElementsAre(Value(), testing::Property(&Value::isText, true)));
}

TEST_F(OperationsTest, ATranslationIsTheFirstTextOfTheAnswer) {
    std::vector<std::optional<std::string>> heard;
    const auto translate = [&] {
        // The text holds markup characters and an entity, and has to come back exactly as it went
        // out behind the `[de]` mark.
        m.outside.translator.translateViaYandex(
            "<да> &lt;", [&](auto text) { heard.push_back(text); }, "de");
        exchange();
    };
    translate();
    // Of two texts only `one` is heard. In the second answer a closing tag stands before the
    // opening one and none after it, so `cut` has no end and is not passed on.
    for (const char* answer : {"<text>one</text><text>two</text>", "</text><text>cut"}) {
        server.answerWith({.body = answer}, "translate");
        translate();
    }
    server.goAway();
    translate();
    EXPECT_THAT(heard, ElementsAre("[de] <да> &lt;", "one", std::nullopt));
}

}  // namespace
}  // namespace moon::test
