/*
 * Pins down the exact bytes that the client posts for its operations, including the order of
 * fields and their escaping. The main test runs a table of calls, compares the last request that
 * the server received, then posts the same body again directly to see that the server accepts it.
 * The other tests cover whole records sent as JSON and the outside services, whose bodies carry no
 * version or user. Bodies are compared as text, so a reordered field fails even if it would decode
 * to the same values.
 */
#include "client_test.h"
#include "online/server/outside_services.h"

namespace moon::test {
namespace {

using WireForm = ClientTest;

// The path is the bare operation name: the folder and ".php" are added when comparing. The body is
// the whole expected text.
struct Case {
    Callback call;
    std::string path;
    std::string body;
};

TEST_F(WireForm, EveryOperationSendsItsFieldsInOrderAndIsKnownToTheServer) {
    const auto ignore = [](auto&&...) {};
    // The prefix ends in "&", so an operation without fields of its own sends a trailing "&", and
    // get_len, which adds another, sends "&&id=5". Both are expected exactly so.
    const std::string prefix = "version=504&userId=u1&";
    const std::string signedIn = prefix + "email=ann%40example.org&pass=p%26ss&";
    // The list requests below report this state: the hidden book 7 becomes readedBooks=[7], the
    // favorite author 12 becomes [12], and the genre is used by the by-genre list.
    m.storage.saveData("totalTimeInApp", 3600);
    m.profile.hideBook(7);
    m.profile.favorite_authors().set("12", true);
    m.profile.currentGenre.set("horror");

    // The order of the cases matters. The first one runs as a guest, the second logs in, and the
    // later ones that send an email and password rely on that login.
    const Case cases[] = {
        {[&] { client.books.loadExactBook(5, ignore); }, "try_load_book",
         prefix + "email=Guest&pass=958&id=5"},
        {[&] { logIn(), client.books.loadExactBookAndInfo({.book = 5}); }, "try_load_book_and_info",
         signedIn + "id=5"},
        {[&] { client.books.getLen(5); }, "get_len", prefix + "&id=5"},
        {[&] { client.books.copyExactBook(5, {}, {}); }, "try_copy_book",
         signedIn + "json=0&name=0&state=0&id=5"},
        {[&] { client.books.deleteBook(5, {}, {}); }, "try_drop_book", signedIn + "id=5"},
        {[&] { client.books.createNewBook({}, {}); }, "try_create_book", signedIn + "language=ru"},
        {[&] { client.books.getDefaultBook({}); }, "getCurrentDefaultBook", prefix},
        {[&] { client.books.isAuthor(5, {}); }, "isAuthor", prefix + "bookId=5"},
        {[&] { client.lists.loadAuthorsBooks(5, {}); }, "get_authors_books", prefix + "bookId=5"},
        {[&] { client.lists.loadAllBooks(ignore); }, "get_all_books_with_waitingForModeration",
         prefix + "readedBooks=%5B7%5D&language=ru&genre=%25&favoriteAuthors=%5B12%5D"},
        {[&] { client.lists.loadAllBooksGenre(ignore); }, "get_all_books_with_waitingForModeration",
         prefix + "readedBooks=%5B7%5D&genre=horror&language=ru&favoriteAuthors=%5B12%5D"},
        {[&] { client.readers.loadComments(5, ignore); }, "try_load_comment_new", prefix + "id=5"},
        {[&] { client.readers.loadCommentsAnswers(ignore); }, "try_load_comment_answers",
         prefix + "userId=u1"},
        {[&] {
             // Shows the cleaning of text: "+" becomes %2B, the pair "\r\n" becomes a single
             // space, a lone "\n" also becomes a space, and "=" becomes %3D.
             client.readers.createNewComment({5, m.lua.record({{"id", 1}}), "a+b\r\nc\n=", "u2", "Ann"});
         },
         "try_create_comment",
         prefix + "bookId=5&text=a%2Bb%20c%20%3D&targetUser=u2&options=%7B%22id%22%3A1%7D&username=Ann"},
        {[&] {
             // Without a target user and a name, those fields are left out rather than sent empty.
             client.readers.createNewComment({5, m.lua.record({{"id", 1}}), "hi"});
         },
         "try_create_comment", prefix + "bookId=5&text=hi&options=%7B%22id%22%3A1%7D"},
        {[&] { client.readers.createNewLike(5); }, "try_create_like", prefix + "id=5&isSuperLike=0"},
        {[&] { client.readers.createNewDisLike(5); }, "try_create_dislike_new", prefix + "id=5"},
        {[&] { client.readers.tryAddViews(5, 100); }, "try_add_freeview", prefix + "id=5&count=100"},
        {[&] { client.readers.tryAddSilver(5, "ad"); }, "try_add_silver", prefix + "id=5&item=ad"},
        {[&] { client.readers.getStoryViews(5); }, "getStoryViews", prefix + "id=5"},
        {[&] { client.readers.incrementStoryViews(5); }, "incrementStoryViews", prefix + "id=5"},
        {[&] { client.accounts.tryToLogin("a@b", "p w", {}, ignore); }, "try_login",
         prefix + "email=a%40b&pass=p%20w"},
        {[&] { client.accounts.tryToRegister("a@b", "pw", "Я", {}, ignore); }, "try_register",
         prefix + "email=a%40b&pass=pw&name=%D0%AF"},
        {[&] { client.accounts.passwordRestore("a@b", {}, ignore); }, "password_restore",
         prefix + "email=a%40b"},
        {[&] { client.scripts.loadEmptyLocaleString("de", {}); }, "try_load_empty_locale_string",
         "language=de"},
        {[&] { client.scripts.saveLocaleString("de", "9", "Tag", {}); }, "try_save_locale_string",
         "language=de&text=Tag&id=9"},
    };
    for (const auto& [call, path, body] : cases) {
        SCOPED_TRACE(path);
        const std::size_t before = sent(".php");
        call();
        // Some operations send only after a delay, so a plain exchange would be too short. The
        // count then shows that one call makes exactly one request.
        app.wait(1001ms);
        ASSERT_EQ(sent(".php"), before + 1);
        const Request request = server.requests(".php").back();
        EXPECT_EQ(request.method + " " + request.path, "POST /international_story/" + path + ".php");
        EXPECT_EQ(request.body, body);
        EXPECT_EQ(request.headers.at("content-type"), "application/x-www-form-urlencoded");
        EXPECT_EQ(request.headers.at("accept-language"), "en-US");

        // Status starts at 0 in each round, so a result from an earlier case cannot pass for this
        // one.
        int status = 0;
        m.platform.http.post(formRequest(server.url(request.path), body), {},
                             [&](auto answer) { status = answer->status; });
        exchange();
        EXPECT_EQ(status, 200);
    }
}

TEST_F(WireForm, RecordsTravelAsEscapedJson) {
    logIn();
    m.stories.openBook(kBook);
    // The markers in angle brackets are ordinary text here and must arrive as they are, only
    // percent-encoded.
    m.stories.loadStoryFromVar(
        BookDownload::decode(m.lua, kBook, R"([{"id":1,"text":"<amp><plus><s>n","answers":[]}])"));
    m.book.name = "A&B";
    m.book.state = BookState::Testing;
    m.profile.cover.set("c.png");
    m.profile.currentEditGenre.set("mini");
    client.books.updateExactBook(m.book, {}, {});
    exchange();
    // Keys come out sorted: the page was given as id, text, answers and is sent as answers, id,
    // text. The same page appears twice in the body, inside the json array and as first_page.
    const std::string page =
        "%7B%22answers%22%3A%5B%5D%2C%22id%22%3A1%2C%22text%22%3A%22%3Camp%3E%3Cplus%3E%3Cs%3En%22%7D";
    EXPECT_EQ(server.requests("try_update_book_v3").at(0).body,
              "version=504&userId=u1&email=ann%40example.org&pass=p%26ss&json=%5B" + page +
                  "%5D&first_page=" + page + "&name=A%26B&state=1&id=5001&cover=c.png&genre=mini");

    client.lists.loadMyBooks({});
    exchange();
    // The profile's content is matched loosely. "[^&]*" cannot run past the field, because an "&"
    // inside a value would be escaped, and the pattern must match the whole body.
    EXPECT_THAT(server.requests("get_my_books_new").at(0).body,
                testing::MatchesRegex("version=504&userId=u1&email=ann%40example.org&pass=p%26ss&"
                                      "profile=%7B[^&]*%22savesCount%22[^&]*%7D&userIdGen3=u1"));
}

TEST_F(WireForm, OutsideServicesGetNoPrefix) {
    m.outside.luaCheck("a=1+2", [](const Table&) {});
    m.outside.translator.translateViaYandex("a b", {}, "");
    exchange();
    // Decoded, the program reads "a=1/+2": the plus sign is sent with a slash before it.
    EXPECT_EQ(server.requests("/rundotnet/api").at(0).body,
              "Program=a%3D1%2F%2B2&LanguageChoice=14&ApiKey=" + m.settings.codeRunnerKey);
    EXPECT_EQ(server.requests("/api/v1.5/tr/translate").at(0).body,
              "key=" + m.settings.translationKey + "&text=a%20b&lang=en");
}

}  // namespace
}  // namespace moon::test
