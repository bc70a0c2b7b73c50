/*
 * Loads the general, genre and author's lists and checks what reaches the callback, what is stored
 * and how many requests it took. Each callback adds one entry to `shown`, so a callback too many
 * is as visible as a wrong list. Tests rename the one book on the server between visits: the name
 * that comes back tells whether a list is from the cache or fresh.
 */
#include "client_test.h"

namespace moon::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ListsTest : public ClientTest {
protected:
    /// Notes the name of the first book of each list that it is given.
    CatalogueCallback show() {
        return [this](std::optional<CatalogueAnswer> list) {
            // No list at all is noted as `nothing`, a list without books as `empty`, so a failure
            // cannot pass for an empty catalogue.
            if (!list)
                return shown.push_back("nothing");  // NOLINT(modernize-use-emplace): it returns nothing
            // Shelves are judged by `new` alone. Asking for a shelf that is not there adds an
            // empty one to this callback's own copy, which does no harm.
            const auto& books =
                list->kind == CatalogueAnswer::Kind::Shelves ? list->shelves["new"] : list->books;
            shown.push_back(books.empty() ? "empty" : books[0].name);
        };
    }

    // Gives the name only when there was exactly one callback. With none or several it gives the
    // printed list, which matches no book's name and shows in the failure what came.
    std::string visit() {
        shown.clear();
        client.lists.loadAllBooks(show());
        exchange();
        return shown.size() == 1 ? shown[0] : testing::PrintToString(shown);
    }

    void rename(const std::string& name) { server.library.findBook(kBook)->name = name; }
    // 3000 seconds are the 50 minutes that the app names in its notice about the next refresh.
    void letCacheAge() { app.clock().setDate(app.clock().sinceEpoch() + 3000s); }

    std::vector<std::string> shown;
};

TEST_F(ListsTest, TheGeneralListIsShownFromTheCacheAndRefreshedBehindIt) {
    EXPECT_EQ(visit(), "Маяк");
    rename("второе");
    // The cache answers with the old name while a second request fetches the new one behind it, so
    // `второе` appears only on the third visit.
    EXPECT_EQ(visit(), "Маяк");
    rename("третье");
    EXPECT_EQ(visit(), "второе");
    // Three visits but two requests: the refresh made the list fresh, and the third visit asked
    // for nothing.
    EXPECT_EQ(sent("get_all_books"), 2u);
    EXPECT_TRUE(app.waitFor("обновится с сервера через 50 минут", 20s));

    letCacheAge();
    EXPECT_EQ(visit(), "второе");
    EXPECT_EQ(visit(), "третье");

    rename("четвёртое");
    // With the cache gone there is nothing old to show first, so the new name comes on the first
    // visit.
    client.lists.clearBooksCaches();
    EXPECT_EQ(visit(), "четвёртое");
}

TEST_F(ListsTest, AnAnswerOfTheWrongFormIsNeitherShownNorStoredNorStamped) {
    const std::string bad[] = {"", "[]", "{}", R"([1,"x",{"id":[]}])", R"({"new":"x"})", "<html>", "5"};
    for (const std::string& answer : bad) {
        SCOPED_TRACE(answer);
        m.profile.currentGenre.set("horror");
        // The list and its time are compared together: a new time beside an old list would make
        // the app hold off the next request.
        const auto stored = [this] {
            return std::pair(m.storage.loadData("lastAllBoksAnswerGenrehorror"),
                             m.storage.loadData("lastAllBoksAnswerGenrehorrorTime"));
        };
        const auto before = stored();
        // Lasts through the retries; otherwise one of them would get the proper list.
        server.answerWith({.body = answer}, "get_all_books", TestServer::kAlways);
        shown.clear();
        client.lists.loadAllBooksGenre(show());
        app.wait(kWholeSeries);
        EXPECT_THAT(shown, ElementsAre("nothing"));
        EXPECT_EQ(stored(), before);

        server.heal();
        shown.clear();
        client.lists.loadAllBooksGenre(show());
        exchange();
        EXPECT_THAT(shown, ElementsAre("Маяк")) << "asked again at once";
        // The good list just fetched would otherwise be in the cache in the next round and be
        // shown in place of `nothing`.
        client.lists.clearBooksCaches();
    }
}

TEST_F(ListsTest, ABadAnswerNeverReplacesTheCache) {
    EXPECT_EQ(visit(), "Маяк");
    for (const Response& bad : {Response{.body = "<html>"},
                                {.body = "5"},
                                {.status = 403, .body = "{}"},
                                {.body = "{}"},
                                {.body = R"([1,"x",{"id":[]}])"}}) {
        // Only an aged list is refreshed, so without this the bad answer would not be fetched.
        letCacheAge();
        server.answerWith(bad, "get_all_books");
        // Its result does not matter: this visit brings in the bad answer, and the next one shows
        // what that left in the cache.
        visit();
        EXPECT_EQ(visit(), "Маяк") << bad.body;
        EXPECT_THAT(m.storage.loadData("lastAllBoksAnswer").value_or(""), testing::HasSubstr("Маяк"));
    }
}

TEST_F(ListsTest, AFailingRefreshDisturbsNothingThatCameAfterIt) {
    m.profile.currentGenre.set("horror");
    client.lists.loadAllBooksGenre(show());
    exchange();
    client.lists.loadAllBooksGenre(show());
    exchange();
    // The general list asks again on its second visit; a genre's does not.
    ASSERT_EQ(sent("get_all_books"), 1u) << "a genre's list is fresh from its first answer";

    letCacheAge();
    server.inject(Fault::Drop, "get_all_books");
    client.lists.loadAllBooksGenre(show());
    logIn();
    // Keeps the author's list under way while the dropped refresh is tried again, so the two
    // overlap.
    server.inject(Fault::Hold, "get_my_books");
    shown.clear();
    client.lists.loadMyBooks(show());
    app.wait(4s);
    server.release();
    exchange();
    // The first load, the dropped refresh and its retry. The retry succeeds after the author's
    // list was asked for, yet adds nothing to `shown` and leaves `canEdit` as that list set it.
    EXPECT_EQ(sent("get_all_books"), 3u);
    EXPECT_THAT(shown, ElementsAre("Маяк"));
    EXPECT_TRUE(m.book.canEdit);
}

TEST_F(ListsTest, AListThatCannotBeFetchedGivesUpWithoutAnAlert) {
    server.goAway();
    const BusyHold hold = m.busy.isntLocked();
    ASSERT_TRUE(hold);
    client.lists.loadAllBooks(show(), ListSource::Server, hold);
    app.wait(kWholeSeries);
    EXPECT_THAT(shown, ElementsAre("nothing"));
    EXPECT_EQ(takeAlert(), "");
    EXPECT_TRUE(client.serverNotAvailable);
    // The lock is free although `hold` is still in scope, so it was the giving up that released
    // it.
    EXPECT_FALSE(m.busy.menuLock());
}

TEST_F(ListsTest, TheAuthorsListIsKeptForUseOffline) {
    logIn();
    client.lists.loadMyBooks(show());
    exchange();
    EXPECT_EQ(json::encode(m.profile.myBooks()), "[5001]");
    EXPECT_EQ(m.storage.loadData("canEdit"), "yes");

    server.goAway();
    client.lists.loadMyBooks(show());
    exchange();
    // The second entry comes from the stored answer, and within a single exchange: nobody waits
    // for a series of retries.
    EXPECT_THAT(shown, ElementsAre("Маяк", "Маяк"));
    EXPECT_TRUE(client.serverNotAvailable);
}

TEST_F(ListsTest, AnAuthorsListOfNoUseEndsInAnAlertThatOffersTheAnswer) {
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"Пополните счёт tele2", "Ошибка  loadMyBooks", "ваш оператор блокирует"},
        {"Warning: line 7", "Ошибка  loadMyBooks 205", "Сервер не ответил"},
        {R"({"books": 5})", "Ошибка  loadMyBooks 205", "Сервер не ответил"},
        {"{}", "Ошибка  loadMyBooks 205", "Сервер не ответил"},
    };
    // Put there beforehand so that the check in the loop can show that a useless answer does not
    // wipe the known books.
    m.profile.myBooks().append(kBook);
    for (const auto& [answer, title, message] : cases) {
        shown.clear();
        server.answerWith({.body = answer}, "get_my_books");
        client.lists.loadMyBooks(show());
        app.wait(1100ms);
        EXPECT_TRUE(app.shows(message) && app.shows("Посмотреть ответ сервера")) << app.describeScreen();
        EXPECT_EQ(takeAlert(), title);
        EXPECT_THAT(shown, ElementsAre("nothing"));
        EXPECT_EQ(json::encode(m.profile.myBooks()), "[5001]");
        EXPECT_EQ(m.storage.loadData("lastMyBooksAnswer"), std::nullopt);
    }
}

TEST_F(ListsTest, AStalePasswordLeadsToTheLoginAndIsForgotten) {
    logIn();
    m.account.pass = "changed elsewhere";
    // The password is kept in two places, in memory and among the platform's secrets. Both are
    // filled so that the last line can show the stored one gone.
    m.platform.secrets->write(Account::kSecretName, *m.account.pass);
    client.lists.loadMyBooks(show());
    app.wait(1s);
    ASSERT_TRUE(app.shows("Логин и пароль не совпадают"));
    app.tap("Войти");
    app.wait(1s);

    // Not even `nothing` is reported: the login takes over from the list.
    EXPECT_THAT(shown, IsEmpty());
    EXPECT_FALSE(m.account.email || m.profile.email() || m.profile.username());
    m.platform.secrets->read(Account::kSecretName, {}, [](auto secret) { EXPECT_EQ(secret, std::nullopt); });
}

TEST(CatalogueData, KeepsWhatIsOfUseInAnAnswerOfTheWrongShape) {
    Lua lua;
    // One entry of eight survives, the one with the id `"12"`. The others are no objects, or have
    // an id that is a path, negative, a fraction or too large. In the survivor numbers given as
    // text become numbers and the name 1984 becomes text, while a field that cannot be used is
    // dropped without costing the book.
    const auto answer = CatalogueAnswer::readShelves(json::decode(lua, R"({
        "new": [7, "x", [], {"id": "../profile"}, {"id": "-1"}, {"id": 1.5}, {"id": 1e300},
                {"id": "12", "name": 1984, "state": "2", "likes": "3", "len": 1e300, "cover": {}, "first_page": "x"}],
        "popular": "none", "test": {"id": 5}})"));
    ASSERT_TRUE(answer);
    // `popular` and `test` are not lists, so they are left out rather than kept as empty shelves.
    ASSERT_THAT(answer->shelves, ElementsAre(testing::Pair("new", testing::SizeIs(1))));
    EXPECT_EQ(json::encode(answer->shelves.at("new")[0].toRecord(lua)),
              R"({"category":"","id":12,"likes":3,"name":"1984","state":2})");

    // A bad `books` does not spoil the comments beside it. Of these the bare number is skipped,
    // and `runes` in the options makes the other a note of payment.
    const auto mine = CatalogueAnswer::readMyBooks(
        lua,
        json::decode2(lua, R"({"books": 1, "comments": [1, {"text": "paid", "options": "{\"runes\":5}"}]})"));
    EXPECT_THAT(mine->books, IsEmpty());
    EXPECT_THAT(mine->comments, ElementsAre(testing::Field(&AuthorComment::isPaymentNote, true)));
}

}  // namespace
}  // namespace moon::test
