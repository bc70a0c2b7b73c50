#include "online/server/answer_shapes.h"

#include <gmock/gmock.h>

#include <functional>
#include <set>

#include "client_test.h"
#include "support/server/operations.h"

namespace moon::test {
namespace {

// The rule is looked up by address, so a row's path has to become a full one: `get_len` turns into
// `get_len.php` in the `international_story` folder. The same name in another folder gets no rule,
// as the `helpModules` check below shows.
std::string urlOf(std::string_view path) {
    return "http://127.0.0.1:8504/international_story/" + std::string(path) + ".php";
}

// The request holds nothing but its address and the reply nothing but status and body, so a
// verdict can depend on these three alone.
bool fits(std::string_view path, std::string body, int status = 200) {
    return fitsItsRequest({.url = urlOf(path)}, {.status = status, .body = std::move(body)});
}

// The names here, in `alsoFits` and in the `probes` of the first test must agree letter for
// letter. A name in `alsoFits` that no probe bears is never looked up, and the body it was meant
// for is then expected to fail.
constexpr const char* kEvery[] = {"empty", "[]", "{}", "text"};
const std::set<std::string> kAll(std::begin(kEvery), std::end(kEvery));
const std::set<std::string> kNone;

// Rows are filled by position, so the order of the fields is part of the table. `answers` must
// have at least one entry, because its first is sent once more under status 404.
struct Operation {
    std::string_view path;
    /// What the server sends when all is well.
    std::vector<std::string> answers;
    /// Which of an empty body, `[]`, `{}` and a text pass.
    std::set<std::string> alsoFits;
    /// Answers of the right form but with a field of the wrong type; none passes.
    std::vector<std::string> wrongFields;
    // Tells whether the first good answer still passes under status 404. Rows that leave it out
    // expect the status alone to spoil a good body.
    bool errorPagePasses = false;
};

// The second page has an empty text and no `answers` at all, and the whole still counts as a book.
const std::string kPages = R"([{"id":1,"text":"a<amp>b","answers":[]},{"id":2,"text":""}])";
// Stops inside the `json` string on purpose: a row appends the escaped pages and the closing quote
// and brace. With `garbage` appended, the outer object is still well formed and only the JSON
// within it is bad, which tests the inner check by itself.
const std::string kInfo = R"({"id":5,"name":"Маяк","state":2,"len":9,"cover":"c.png","json":")";

// Has to stay below the strings and sets it copies, since globals of one file are initialised in
// the order of their definition. `kAll` marks operations whose rule lets all four stock bodies
// through; `kNone` those that take none of them. Words are compared whole: `try_update_book_v3`
// takes `ok` but not `ok` with a line break.
const Operation kOperations[] = {
    {"get_all_books_with_waitingForModeration",
     {R"({"new":[{"id":5,"name":"Маяк","likes":"3"}],"test":[]})", R"({"featured":[]})"},
     kNone,
     {R"({"new":{"id":5}})", R"({"new":"x"})", R"({"new":[],"test":7})", R"([1,"x",{"id":[]}])"}},
    {"get_best_books_json", {R"({"horror":[{"id":5}]})"}, kNone, {R"({"horror":5})"}},
    {"get_my_books_new",
     {R"({"books":[{"id":5}],"comments":[{"name":"Маяк","text":"hi"}]})", R"({"books":[]})", "no"},
     kNone,
     {R"({"books":{"id":5}})", R"({"books":[],"comments":"hi"})", R"({"comments":[]})"}},
    {"get_authors_books", {R"([{"id":5}])", "[]"}, {"[]"}, {R"({"id":5})"}},
    {"try_load_book", {kPages, "", " \n"}, {"empty"}, {"[5]", "[null]", R"({"1":{"id":1}})"}},
    {"try_load_book_and_info",
     {kInfo + R"([{\"id\":1}]"})", R"({"id":"5","json":"[{\"id\":1}]"})", "no"},
     kNone,
     {kInfo + R"(garbage"})", kInfo + R"([]"})", R"({"id":5,"name":"M","state":"x","json":"[{\"id\":1}]"})",
      R"({"id":[],"json":"[{\"id\":1}]"})", R"({"id":5})", R"({"id":5,"cover":[],"json":"[{\"id\":1}]"})",
      R"({"id":5,"len":-1,"json":"[{\"id\":1}]"})"}},
    {"get_len", {"120"}, kAll, {}, true},
    {"try_update_book_v3", {"ok"}, kNone, {"ok\n"}},
    {"try_copy_book", {"ok", "no"}, kAll, {}},
    {"try_drop_book", {"ok"}, kAll, {}},
    {"try_create_book", {"ok"}, kAll, {}},
    {"getCurrentDefaultBook", {"1002", R"("1002")"}, kNone, {"0", "1.5", R"("x")"}},
    {"isAuthor", {"yes", "no"}, kNone, {"true"}},
    {"try_load_comment_new",
     {R"([{"text":"hi","user_id":"u2","options":"{<s>"id<s>":1}"}])", "[]"},
     {"[]"},
     {"[[1]]", R"({"text":"hi"})"}},
    {"try_load_comment_answers", {R"([{"book_id":5,"text":"hi"}])", "[]"}, {"[]"}, {R"(["hi"])"}},
    {"try_create_comment", {"ok"}, kAll, {}},
    {"try_create_like", {"ok"}, kAll, {}},
    {"try_create_dislike_new", {"ok"}, kAll, {}},
    {"try_add_freeview", {"ok"}, kAll, {}, true},
    {"try_add_silver", {"ok"}, kAll, {}, true},
    {"getStoryViews", {"12", "0"}, kNone, {"-1", "1.5", R"("12")"}},
    {"incrementStoryViews", {"ok"}, kAll, {}, true},
    {"try_login",
     {R"({"userIdGen3":"u1","savesCount":41,"paidedBooks":{"1002":true},"viewedBooks":[]})",
      R"({"userIdGen3":"u1","username":"Анна"})", R"({"userIdGen3":7,"savesCount":"3"})", "no"},
     kNone,
     {R"({"userIdGen3":""})", R"({"userIdGen3":[]})", R"({"userIdGen3":"u1","savesCount":-2})",
      R"({"userIdGen3":"u1","savesCount":"many"})", R"({"userIdGen3":"u1","paidedBooks":5})",
      R"({"username":"Анна"})", R"([{"userIdGen3":"u1"}])"}},
    {"try_register", {"ok", "no"}, kNone, {"yes"}},
    {"password_restore", {"yes", "no send", "no"}, kNone, {"ok"}},
    {"try_load_empty_locale_string", {R"([{"id":5,"text":"Маяк"}])"}, {"[]", "{}"}, {}},
    {"try_save_locale_string", {"ok"}, kAll, {}},
};

TEST(AnswerShapes, EachOperationTakesOnlyTheFormsOfItsAnswer) {
    // The text is a word of no operation, so it passes only where a rule takes any text.
    const std::pair<std::string, std::string> probes[] = {
        {"empty", ""}, {"[]", "[]"}, {"{}", "{}"}, {"text", "Warning: line 7"}};
    for (const Operation& operation : kOperations) {
        SCOPED_TRACE(operation.path);
        for (const std::string& answer : operation.answers)
            EXPECT_TRUE(fits(operation.path, answer)) << answer;
        // Checked in both directions: a stock body that is not listed must fail, so a rule that
        // grows too lenient is noticed as well as one that grows too strict.
        for (const auto& [probe, body] : probes)
            EXPECT_EQ(fits(operation.path, body), operation.alsoFits.contains(probe)) << probe;
        for (const std::string& answer : operation.wrongFields)
            EXPECT_FALSE(fits(operation.path, answer)) << answer;
        // The body is known to be good from the loop above, so only the status can change the
        // verdict.
        EXPECT_EQ(fits(operation.path, operation.answers[0], 404), operation.errorPagePasses);
    }
}

TEST(AnswerShapes, EveryOperationOfTheServerHasItsRule) {
    std::set<std::string_view> listed;
    for (const Operation& operation : kOperations) listed.insert(operation.path);
    for (const auto operations : {stand_in::bookOperations(), stand_in::readerOperations()}) {
        for (const stand_in::Operation& operation : operations) {
            EXPECT_NE(answerRuleOf(urlOf(operation.path)), nullptr) << operation.path;
            EXPECT_TRUE(listed.contains(operation.path)) << operation.path << " is missing from this test";
        }
    }
    // Neither address is an operation of the server: the first lies in another folder and the
    // second is a plain page. Without a rule nothing is judged, so the last line expects even a
    // 404 with a stray text to pass.
    EXPECT_EQ(answerRuleOf("http://127.0.0.1:8504/helpModules/try_login"), nullptr);
    EXPECT_EQ(answerRuleOf("http://127.0.0.1:8504/international_story/ping.html"), nullptr);
    EXPECT_TRUE(fitsItsRequest({.url = "http://127.0.0.1:8504/helpModules/m"}, {.status = 404, .body = "x"}));
}

TEST(AnswerShapes, JudgesTheTextsThatTheDecoderReads) {
    EXPECT_TRUE(fits("try_load_book", "\xEF\xBB\xBF" + kPages)) << "a byte order mark";
    EXPECT_FALSE(fits("try_load_book", kPages + "]")) << "a text after the JSON";
    // The zero byte is added as a char, because a string built from a literal would end at it.
    // Everything around it is a valid page.
    EXPECT_FALSE(fits("try_load_book", std::string(R"x([{"id":1,"text":"a)x") + '\0' + R"x("}])x"));
    EXPECT_FALSE(fits("try_load_book", R"([{"id":1,"text":"\udc00"}])")) << "a lone low surrogate";
    // Both texts are balanced, so depth alone decides: 1001 levels fail and 999 pass. This
    // operation is used because its rule does not look into the list; `try_load_book` would refuse
    // a list within a list at any depth.
    EXPECT_FALSE(fits("try_load_empty_locale_string", std::string(1001, '[') + std::string(1001, ']')));
    EXPECT_TRUE(fits("try_load_empty_locale_string", std::string(999, '[') + std::string(999, ']')));
    // In plain JSON the string would end before `b`. It passes because `<s>` followed by a quote
    // is read as a quote inside the text.
    EXPECT_TRUE(fits("try_load_book", R"([{"id":1,"text":"a<s>"b"}])")) << "an escaped quote";
}

class AnswersAtTheTransport : public ClientTest {};

TEST_F(AnswersAtTheTransport, AnAnswerOfAnotherFormIsAskedForAgainAsAfterNoAnswerOrRefusedAtOnce) {
    m.stories.openBook(kBook);
    // Likes and dislikes are sent only from 3600 seconds in the app onwards; with less, their rows
    // would count no request at all.
    m.storage.saveData("totalTimeInApp", 4000);
    const std::string id = std::to_string(kBook);
    // A 4 stands for the first request and three retries, a 1 for an operation that is not
    // repeated when its answer is of no use.
    const struct {
        std::string_view path;
        std::function<void()> ask;
        /// Of an answer that is neither a word of its own nor the JSON that it gets back.
        std::size_t sentForAnAnswerOfNoUse;
    } operations[] = {
        {"get_all_books_with_waitingForModeration",
         [&] {
             // With a list in the cache the call could be served without a request, and the count
             // would be off.
             client.lists.clearBooksCaches();
             client.lists.loadAllBooksGenre({});
         },
         4},
        {"try_load_comment_new", [&] { client.readers.loadComments(kBook, [](const Table&) {}); }, 4},
        {"try_load_comment_answers", [&] { client.readers.loadCommentsAnswers([](const auto&) {}); }, 4},
        {"getStoryViews", [&] { client.readers.getStoryViews(kBook); }, 1},
        {"try_load_empty_locale_string",
         [&] { client.scripts.loadEmptyLocaleString("de", [](const Value&) {}); }, 4},
        {"try_login",
         [&] { client.accounts.tryToLogin("ann@example.org", "p&ss", {}, [](auto, const Table&) {}); }, 1},
        {"try_register",
         [&] { client.accounts.tryToRegister("bo@example.org", "pw", "Бо", {}, [](auto) {}); }, 1},
        {"password_restore", [&] { client.accounts.passwordRestore("ann@example.org", {}, [](auto) {}); }, 1},
        {"get_authors_books", [&] { client.lists.loadAuthorsBooks(kBook, {}); }, 1},
        {"try_load_book_and_info", [&] { client.books.loadExactBookAndInfo({.book = kBook}); }, 1},
        {"try_load_book", [&] { client.books.loadExactBook(kBook, {}); }, 1},
        {"isAuthor", [&] { client.books.isAuthor(kBook, {}); }, 1},
        {"getCurrentDefaultBook", [&] { client.books.getDefaultBook({}); }, 1},
        {"try_create_like", [&] { client.readers.createNewLike(kBook, Like::Ordinary); }, 1},
        {"try_create_dislike_new", [&] { client.readers.createNewDisLike(kBook); }, 1},
        {"try_create_comment",
         [&] {
             client.readers.createNewComment({kBook, m.lua.record({{"id", 1}}), "Да"});
         },
         1},
        {"try_save_locale_string", [&] { client.scripts.saveLocaleString("de", id, "Ja", {}); }, 1},
        {"try_copy_book", [&] { client.books.copyExactBook(kBook, {}, {}); }, 1},
        {"try_add_silver", [&] { client.readers.tryAddSilver(kBook, "ad"); }, 1},
        {"incrementStoryViews", [&] { client.readers.incrementStoryViews(kBook); }, 1},
    };
    for (const auto& [path, ask, sentForAnAnswerOfNoUse] : operations) {
        for (const char* answer : {"", "[]", "{}", "Warning: line 7"}) {
            SCOPED_TRACE(std::string(path) + " answered " + answer);
            server.heal();
            client.transport.serverAnswered();
            server.answerWith({.body = answer}, std::string(path), TestServer::kAlways);
            // The server counts from its start, over all earlier rounds, so only the difference
            // belongs to this call.
            const std::size_t before = sent(path);
            ask();
            app.wait(kWholeSeries);
            while (!takeAlert().empty()) app.wait(1s);
            const bool fits = fitsItsRequest({.url = urlOf(path)}, {.status = 200, .body = answer});
            // For `try_load_comment_new`, `[]` fits and gives 1 request, while `{}` does not and
            // gives 4. For `getStoryViews` `{}` does not fit either, but the row says 1.
            EXPECT_EQ(sent(path) - before, fits ? 1 : sentForAnAnswerOfNoUse);
        }
    }
}

}  // namespace
}  // namespace moon::test
