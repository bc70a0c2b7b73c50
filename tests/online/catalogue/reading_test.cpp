/*
 * Plays a reader against a server run by the test: finding a book on the shelves or by number,
 * loading it, reading on and continuing after a restart, while replies are dropped, garbled or
 * held back. The fixture puts one book on the server, and its helpers build on each other, from
 * opening the shelves to reaching the second page. Tests of held requests leave or redraw the
 * screen during the wait, then let more time pass than all retries take, to see that a late
 * failure changes nothing. A fatal assertion ends only the function it stands in, so helpers are
 * wrapped in ASSERT_NO_FATAL_FAILURE where the test must stop too.
 */
#include <functional>

#include <gmock/gmock.h>

#include "core/core.h"
#include "engine/answer_timers.h"
#include "engine/stories.h"
#include "online/catalogue/catalogue.h"
#include "online/catalogue/launcher.h"
#include "online/catalogue/quick_books.h"
#include "script/json.h"
#include "shell/busy_lock.h"
#include "shell/menus/left_menu.h"
#include "shell/menus/menu_driver.h"
#include "shell/menus/rows/builders.h"
#include "support/app/with_server.h"

namespace moon::test {
namespace {

// The tests take the text of page 1 as the sign of the preview, and its answer "Войти" as the sign
// that the book itself has come.
constexpr std::string_view kPages = R"([
    {"id": 1, "text": "У старой мельницы", "answers": [{"id": 2, "text": "Войти"}]},
    {"id": 2, "text": "Жернова молчат", "answers": [{"id": 3, "text": "Подняться"}]},
    {"id": 3, "text": "На чердаке светло", "answers": []}])";

/// Longer than any request with all its retries.
constexpr Milliseconds kPatience = 120s;

// As a macro it reports a failure at the caller's own line and returns from the calling function,
// which a helper function could not do.
#define ASSERT_SEES(app, text) ASSERT_TRUE((app).waitFor(text, kPatience)) << (app).describeScreen()

void openTile(TestApp& app, std::string_view name) {
    ASSERT_SEES(app, name);
    // The shelves still rise a little about 1.4 s after they come in. Waiting 2 s keeps the tap
    // from landing on a tile that moves.
    app.wait(2s);
    app.tap(name);
    app.tapImage("read.png");
}

class Library : public testing::Test {
protected:
    // Works only from the main menu, where the shelf's picture is, so a test that is elsewhere has
    // to go back there first.
    void browse() {
        app.tapImage("polka3.jpg");
        app.tap("Все жанры");
    }

    /// From the main menu to the book's first page.
    void load() {
        browse();
        ASSERT_NO_FATAL_FAILURE(openTile(app, "Мельница"));
        ASSERT_SEES(app, "У старой мельницы");
        app.wait(2s);
        app.tap("Нажмите, чтобы загрузить квест.");
        ASSERT_SEES(app, "Войти");
        app.wait(2s);
    }

    void startReading() {
        ASSERT_NO_FATAL_FAILURE(load());
        app.tap("Войти");
        ASSERT_SEES(app, "Жернова молчат");
    }

    /// Opens the book's preview and asks for its pages, which never come.
    void askForPagesThatNeverCome() {
        browse();
        ASSERT_NO_FATAL_FAILURE(openTile(app, "Мельница"));
        ASSERT_SEES(app, "У старой мельницы");
        app.wait(2s);
        // The fault is set once the preview is on show, so it catches the request for the pages.
        // It holds for the retries too.
        server.inject(Fault::Hold, "try_load_book", TestServer::kAlways);
        app.tap("Нажмите, чтобы загрузить квест.");
        app.wait(2s);
    }

    /// Opens the book's preview, asks for its pages, which never come, and leaves the book while
    /// they are awaited. The request's failure must leave the shelves and their side menu in place.
    void leaveTheLoadingBook(const std::function<void()>& meanwhile, const std::function<void()>& leave) {
        ASSERT_NO_FATAL_FAILURE(askForPagesThatNeverCome());
        ASSERT_NO_FATAL_FAILURE(meanwhile());
        leave();
        ASSERT_SEES(app, "Мельница");
        // The side menu is opened over the shelves so that a late failure acting on the wrong
        // screen would have something to close.
        app.press(Key::Tab);
        ASSERT_TRUE(isOpen(app.m().side_menu));
        // The request gives up in the meantime, and the screen in front is not its own.
        app.wait(2 * kPatience);
        // The title is read only if the check fails, and then there is an alert to read it from;
        // on success the streamed part is not evaluated.
        EXPECT_EQ(app.alert(), nullptr) << app.alert()->title;
        EXPECT_TRUE(isOpen(app.m().side_menu));
        // This picture stands for the main menu, where a failed load must not send a reader who
        // has already moved on.
        EXPECT_FALSE(app.showsImage("polka.jpg")) << app.describeScreen();
        EXPECT_TRUE(app.shows("Мельница")) << app.describeScreen();
    }

    /// Asks for the book's pages, which are held, and draws its preview again meanwhile.
    void waitWhileThePreviewIsShownAgain(const std::function<void()>& showAgain) {
        browse();
        ASSERT_NO_FATAL_FAILURE(openTile(app, "Мельница"));
        app.wait(2s);
        server.inject(Fault::Hold, "try_load_book", TestServer::kAlways);
        app.tap("Нажмите, чтобы загрузить квест.");
        app.wait(2s);
        showAgain();
        ASSERT_SEES(app, "У старой мельницы");
        // The preview drawn anew has to take over the state of the running load. If it offered the
        // button again, a second request could start beside the first.
        EXPECT_TRUE(app.shows("Идёт загрузка...")) << app.describeScreen();
        EXPECT_FALSE(app.shows("Нажмите, чтобы загрузить квест."));
        // What came back is still the preview; the held reply cannot have opened the book yet.
        EXPECT_TRUE(app.m().book.isDemoPage);

        // heal() ends the fault for requests to come and release() lets go of those already held.
        // With only one of them, either the waiting request or its retry could stay stuck.
        server.heal();
        server.release();
        EXPECT_TRUE(app.waitFor("Войти", kPatience)) << app.describeScreen();
    }

    /// Copies are compared by their length, so the server's must be written as the app writes it.
    static std::string asUploaded(std::string_view pages) {
        Lua lua;
        return json::encode(json::decode(lua, pages));
    }

    // The order of these members matters. They are built from the top down, so the book is on the
    // server before the app connects, and destroyed in reverse, so the app goes while its server
    // still exists.
    StandInServer server;
    BookId book = server.library.addBook({.name = "Мельница", .pages = asUploaded(kPages)}).id;
    TestApp app{connectedTo(server, library())};
};

TEST(FirstLaunch, LeadsToABook) {
    ShippedServer server;
    TestApp app(connectedTo(server, newLibrary()));
    ASSERT_SEES(app, "Выберите ваш первый квест:");
    app.tapImage("httpscontent.moon-scrolls.examplebooks1003cover.jpg");
    app.tap("Играть");
    ASSERT_SEES(app, "Дело о пропавшем самоваре");
    EXPECT_EQ(app.m().book.bookId(), 1003);
}

TEST(FirstLaunch, InAnotherLanguageEndsAtTheMainMenuWhenTheCatalogueFails) {
    for (const Fault fault : {Fault::Drop, Fault::Garble}) {
        SCOPED_TRACE(static_cast<int>(fault));
        // Server and app are made anew for each fault, since a device that has been through its
        // first launch cannot show it again.
        ShippedServer server;
        AppSetup setup = connectedTo(server, newLibrary());
        setup.system.preferredLanguage = "en";
        TestApp app(setup);
        server.inject(fault, "get_all_books", TestServer::kAlways);
        app.tapImage("httpscontent.moon-scrolls.examplebooks1003cover.jpg");
        // The app runs in English here, so captions are looked up through Rus() and not written
        // out as they appear.
        app.tap(app.m().Rus("Играть"));
        ASSERT_TRUE(app.waitUntil([&] { return app.showsImage("polka.jpg"); }, kPatience))
            << app.describeScreen();
        // Counted once the main menu has come, when the start's own attempts are over. A higher
        // count later means a request that nobody asked for.
        const std::size_t asked = server.requests("get_all_books").size();
        app.wait(kPatience);
        EXPECT_EQ(server.requests("get_all_books").size(), asked) << "nothing asks again unbidden";
        EXPECT_TRUE(app.showsImage("polka.jpg")) << app.describeScreen();
        app.turn(Orientation::Landscape);
        app.wait(kPatience);
        EXPECT_EQ(server.requests("get_all_books").size(), asked) << "a turn asks nothing either";
        EXPECT_TRUE(app.showsImage("polka.jpg")) << app.describeScreen();
        // The question about leaving the app shows that the main menu takes keys, and is not just
        // a picture left on screen.
        app.press(Key::Escape);
        EXPECT_TRUE(app.shows(app.m().Rus("Выход из приложения")));
    }
}

TEST(LaterLaunch, InAnotherLanguageTheWaitScreensCancelLeavesTheMainMenu) {
    ShippedServer server;
    AppSetup setup = connectedTo(server, newLibrary());
    setup.system.preferredLanguage = "en";
    TestApp app(setup);
    server.inject(Fault::Drop, "get_all_books", TestServer::kAlways);
    app.tapImage("httpscontent.moon-scrolls.examplebooks1003cover.jpg");
    app.tap(app.m().Rus("Играть"));
    app.wait(kPatience);

    // With no list kept from before, the start leads straight on to the catalogue, which never comes.
    server.heal();
    // Dropped requests would end the wait by themselves. A held one keeps the wait screen up until
    // the cancel is tapped.
    server.inject(Fault::Hold, "get_all_books", TestServer::kAlways);
    app.restart();
    app.wait(12s);
    app.tap(app.m().Rus("Отмена"));
    // Cancelling leads to the question about leaving the app. Answering "Нет" must then land on
    // the main menu, as there is no list to return to.
    ASSERT_TRUE(app.waitFor(app.m().Rus("Выход из приложения"), 2s)) << app.describeScreen();
    app.tap(app.m().Rus("Нет"));
    app.wait(2s);
    EXPECT_TRUE(app.showsImage("polka.jpg")) << app.describeScreen();
}

TEST_F(Library, ABookFromTheServerIsLikedAndContinuedAfterARestart) {
    app.m().storage.saveData("totalTimeInApp", 100'000);
    ASSERT_NO_FATAL_FAILURE(load());
    app.tap("Нравится");
    ASSERT_EQ(server.library.marks.size(), 1u);
    EXPECT_EQ(server.library.marks[0].book, book);

    app.tap("Войти");
    // The restart follows the answer at once, so page 2 must already be stored by then; otherwise
    // continuing would show page 1 again.
    app.restart();
    ASSERT_SEES(app, "Последний открытый квест:\nМельница");
    app.tap("Продолжить");
    ASSERT_SEES(app, "Жернова молчат");
}

TEST_F(Library, AKillWhileTheBookDownloadsFromItsPreviewOffersNothingToContinue) {
    ASSERT_NO_FATAL_FAILURE(askForPagesThatNeverCome());
    app.crashAndRestart();
    app.wait(2s);
    // A book seen only as a preview must not count as the last one opened, because the device has
    // no pages from which to go on.
    EXPECT_FALSE(app.shows("Последний открытый квест")) << app.describeScreen();
    EXPECT_TRUE(app.shows("Больше квестов онлайн")) << app.describeScreen();
}

TEST_F(Library, ABookOnTheDeviceOpensFromTheShelvesWithTheServerDown) {
    ASSERT_NO_FATAL_FAILURE(startReading());
    // A slash is part of any request's address, so the next 10,000 requests fail, whatever they
    // ask for. The shelves and the book must come from what the device kept.
    server.inject(Fault::Drop, "/", 10'000);
    app.restart();
    app.tap("Выйти в меню");
    ASSERT_SEES(app, "Больше квестов онлайн");
    app.wait(1s);
    browse();
    ASSERT_NO_FATAL_FAILURE(openTile(app, "Мельница"));
    ASSERT_SEES(app, "Войти");
}

TEST_F(Library, TheAuthorsOtherBooksLeadBackToTheBook) {
    ASSERT_NO_FATAL_FAILURE(load());
    app.tap("Другие квесты этого автора");
    ASSERT_SEES(app, "Книги этого автора:");
    app.wait(3s);
    // The way back from the author's list leads into the book that was left, shown with its
    // answers, and not to the shelves.
    app.press(Key::Back);
    ASSERT_SEES(app, "Войти");
}

TEST_F(Library, ABookIsTakenOutOfTheCollectionOnItsShelf) {
    ASSERT_NO_FATAL_FAILURE(load());
    // The book is entered as bought by hand, under its number written as text. It is the one entry
    // made here, so an empty record at the end proves that it was taken out.
    app.m().profile.boughtBooks().set(std::to_string(book), 1);
    app.m().catalogue.showCollection();
    ASSERT_SEES(app, "Ваша коллекция:");
    app.wait(3s);
    app.tap("Мельница");
    app.tapImage("deleteFromCollectionButton.png");
    app.tap("Да");
    ASSERT_SEES(app, "Больше квестов онлайн");
    EXPECT_TRUE(app.m().profile.boughtBooks().empty());
}

TEST_F(Library, ThePromoRowOpensItsBook) {
    app.m().side_menu.setRows(rows::promoList(app.m()));
    app.m().side_menu.show();
    app.wait(2s);
    const Image cover = app.findImage("httpscontent.moon-scrolls.examplebooks1003cover.jpg");
    // A left edge below 0 would mean that the row has not fully slid in, and a tap on the cover
    // could miss.
    EXPECT_GE(cover.contentBounds().left, 0);
    app.tap(cover);
    app.tapImage("read.png");
    ASSERT_SEES(app, "Номер квеста: 1003");
}

TEST_F(Library, AListThatFailsEndsAtTheMainMenuWithAMessage) {
    for (const Fault fault : {Fault::Drop, Fault::Unavailable, Fault::Garble, Fault::HalfBody}) {
        SCOPED_TRACE(static_cast<int>(fault));
        server.heal();
        // The short name covers every request that begins with "get_", and 100 failures are meant
        // to outnumber the retries, so no attempt gets through by luck.
        server.inject(fault, "get_", 100);
        browse();
        ASSERT_SEES(app, "Сервер не ответил");
        // The message can be on show while the lock is still held. The next round taps the main
        // menu again and needs it free.
        ASSERT_TRUE(app.waitUntil([&] { return !app.m().busy.menuLock(); }, kPatience));
        app.wait(10s);
        ASSERT_SEES(app, "Больше квестов онлайн");
    }
}

TEST_F(Library, TheWaitScreensCancelOverAListLeavesTheMainMenu) {
    server.inject(Fault::Hold, "get_all_books");
    browse();
    app.wait(10s);
    app.tap("Отмена");
    app.tap("Нет");
    app.wait(2s);
    EXPECT_TRUE(app.shows("Больше квестов онлайн")) << app.describeScreen();
    // The question was answered with "Нет" a moment ago; that it can be raised again shows that
    // the main menu has its keys back.
    app.press(Key::Back);
    EXPECT_TRUE(app.shows("Выход из приложения"));
}

TEST_F(Library, ALoadThatGivesUpAfterItsBookWasLeftChangesNoScreen) {
    leaveTheLoadingBook([] {}, [&] { app.press(Key::Escape); });
}

TEST_F(Library, ALoadThatGivesUpAfterItsPreviewWasShownAgainAndLeftChangesNoScreen) {
    // Switching the night mode draws the preview anew, so the load that fails was begun by an
    // earlier drawing than the one being left.
    const auto showAgain = [&] {
        choose(app, {"Ночной режим", "Да"});
        ASSERT_SEES(app, "У старой мельницы");
    };
    leaveTheLoadingBook(showAgain, [&] { app.press(Key::Escape); });
}

TEST_F(Library, APreviewShownAgainWhileItsBookLoadsStillWaitsForIt) {
    waitWhileThePreviewIsShownAgain([&] { choose(app, {"Ночной режим", "Да"}); });
}

TEST_F(Library, APreviewTurnedWhileItsBookLoadsStillWaitsForIt) {
    waitWhileThePreviewIsShownAgain([&] { app.turn(Orientation::Landscape); });
}

TEST_F(Library, APreviewWhoseBookDoesNotComeOffersToLoadItAgain) {
    browse();
    ASSERT_NO_FATAL_FAILURE(openTile(app, "Мельница"));
    app.wait(2s);
    server.inject(Fault::Drop, "try_load_book", TestServer::kAlways);
    app.tap("Нажмите, чтобы загрузить квест.");
    ASSERT_TRUE(app.waitUntil([&] { return app.alert(); }, kPatience)) << app.describeScreen();
    // The load reports its own failure first; a second message may follow it, which is why the
    // alerts are then dismissed in a loop.
    EXPECT_EQ(app.alert()->title, "Ошибка loadExactBook");
    app.dismissAlert();
    // What the book's failure to open says follows.
    app.wait(2s);
    while (app.alert()) app.dismissAlert();
    EXPECT_TRUE(app.shows("Нажмите, чтобы загрузить квест.")) << app.describeScreen();
    EXPECT_FALSE(app.shows("Идёт загрузка..."));

    // With the server answering again, the same button must be enough, without opening the book
    // anew from its tile.
    server.heal();
    app.tap("Нажмите, чтобы загрузить квест.");
    ASSERT_SEES(app, "Войти");
}

TEST_F(Library, AGiveUpForALeftPreviewLeavesTheWaitForABookAskedForByNumber) {
    // The second book has the same pages under another name and number, so the search has
    // something to ask for other than the preview's book.
    const BookId tower = server.library.addBook({.name = "Башня", .pages = asUploaded(kPages)}).id;
    browse();
    ASSERT_NO_FATAL_FAILURE(openTile(app, "Мельница"));
    app.wait(2s);
    server.inject(Fault::Hold, "try_load_book_and_info", TestServer::kAlways);
    // The ending ".php" keeps this fault away from "try_load_book_and_info". The preview's request
    // thus fails while the search by number stays held, and the two can be told apart.
    server.inject(Fault::Drop, "try_load_book.php", TestServer::kAlways);
    app.tap("Нажмите, чтобы загрузить квест.");
    app.press(Key::Escape);
    ASSERT_SEES(app, "Мельница");
    choose(app, {"Поиск по номеру квеста"});
    app.fillIn(app.inputs().at(0), std::to_string(tower));
    app.tap("Найти");

    // The preview's request has given up by now, or has ended; the number's is still held.
    app.wait(20s);
    EXPECT_EQ(app.alert(), nullptr) << app.alert()->title;
    // The lock belongs to the search by now. Had the preview's failure freed it, the reader could
    // start something else under the wait screen.
    EXPECT_TRUE(app.m().busy.menuLock());
    EXPECT_TRUE(app.shows("Отмена") && app.shows("В главное меню")) << app.describeScreen();

    // Nor does a turn let anything else begin beneath it.
    app.turn(Orientation::Landscape);
    app.wait(1s);
    EXPECT_TRUE(app.shows("Отмена") && app.shows("В главное меню")) << app.describeScreen();
    EXPECT_TRUE(app.showsImage("wait.png"));
}

TEST_F(Library, ASearchByNumberThatIsLeftNeverOpensItsBookNorSpeaksLater) {
    const std::pair<const char*, std::function<void()>> waysOut[] = {
        {"Отмена", [&] { app.tap("Отмена"); }},
        {"В главное меню", [&] { app.tap("В главное меню"); }},
        {"Escape", [&] { app.press(Key::Escape); }},
    };
    for (const auto& [wayOut, leave] : waysOut) {
        // Each way out is tried with a reply that comes soon after leaving, and with one held
        // until the client has long given up. That makes six rounds.
        for (const bool letThrough : {true, false}) {
            SCOPED_TRACE(std::string(wayOut) + (letThrough ? ", let through" : ", held to the end"));
            // The last round may have left a fault or a held request behind; both are cleared
            // before the new hold is set.
            server.heal();
            server.release();
            server.inject(Fault::Hold, "try_load_book_and_info", TestServer::kAlways);
            choose(app, {"Поиск по номеру квеста"});
            app.fillIn(app.inputs().at(0), std::to_string(book));
            app.tap("Найти");
            app.wait(10s);
            // Taken before leaving, so that a retry sent for a search nobody awaits any more shows
            // as a higher count.
            const std::size_t asked = server.requests("try_load_book_and_info").size();
            leave();
            ASSERT_SEES(app, "Больше квестов онлайн");

            if (letThrough) {
                server.heal();
                server.release();
            }
            // Twice 120 s outlasts the request with its retries. The release afterwards lets a
            // very late reply arrive, and that must open nothing either.
            app.wait(2 * kPatience);
            server.release();
            app.wait(2s);
            EXPECT_EQ(app.alert(), nullptr) << app.alert()->title;
            EXPECT_FALSE(app.m().book.isOpen());
            EXPECT_FALSE(app.shows("У старой мельницы")) << app.describeScreen();
            EXPECT_TRUE(app.shows("Больше квестов онлайн")) << app.describeScreen();
            EXPECT_EQ(server.requests("try_load_book_and_info").size(), asked) << "no retry follows";
            EXPECT_FALSE(app.m().busy.menuLock());
        }
    }
}

TEST_F(Library, APreviewOfflineIsToldOnceAndItsBookIsNeverCalledDamaged) {
    browse();
    ASSERT_SEES(app, "Мельница");
    // The ping page answers, so the device counts as online while the server's operations fail.
    server.inject(Fault::Drop, ".php", TestServer::kAlways);
    ASSERT_NO_FATAL_FAILURE(openTile(app, "Мельница"));
    ASSERT_SEES(app, "У старой мельницы");
    app.wait(2s);
    app.tap("Нажмите, чтобы загрузить квест.");

    std::vector<std::string> said;
    // Collects alerts until none has come for the whole of kPatience, so one that follows late is
    // caught and breaks the exact match below.
    while (app.waitUntil([&] { return app.alert(); }, kPatience)) {
        said.push_back(app.alert()->title + ": " + app.alert()->message);
        app.dismissAlert();
    }
    EXPECT_THAT(said, testing::ElementsAre(
                          "Ошибка loadExactBook: Сервер не ответил. Пожалуйста, попробуйте ещё раз"));
    EXPECT_TRUE(app.shows("Нажмите, чтобы загрузить квест.")) << app.describeScreen();
}

TEST_F(Library, ShelvesOfflineSayNothingOfRepliesTheyCannotKnow) {
    // One visit with the server up comes first, so that the device has a list to show when the
    // server fails.
    browse();
    ASSERT_SEES(app, "Мельница");
    app.wait(10s);
    app.press(Key::Escape);
    ASSERT_SEES(app, "Больше квестов онлайн");

    server.inject(Fault::Drop, ".php", TestServer::kAlways);
    for (int visit = 0; visit < 2; ++visit) {
        browse();
        ASSERT_SEES(app, "Мельница");
        // Waits the full time for a toast that must not come: with the server out of reach the app
        // cannot know that there are no new messages.
        EXPECT_FALSE(app.waitFor("Нет новых сообщений", kPatience)) << "visit " << visit;
        EXPECT_EQ(app.alert(), nullptr) << app.alert()->title;
        app.press(Key::Escape);
        ASSERT_SEES(app, "Больше квестов онлайн");
    }
}

TEST_F(Library, ALoadThatGivesUpAfterItsPreviewWasShownAgainAndClosedChangesNoScreen) {
    const auto showAgain = [&] {
        choose(app, {"Ночной режим", "Да"});
        ASSERT_SEES(app, "У старой мельницы");
    };
    leaveTheLoadingBook(showAgain, [&] { choose(app, {"Закрыть квест"}); });
}

TEST_F(Library, ANumberThatFailsGivesAnAlertAndFreesTheLock) {
    const auto expectAlert = [&](BookId number) {
        app.m().launcher.loadExactQuestWithoutInfo(number);
        ASSERT_TRUE(app.waitUntil([&] { return app.alert(); }, kPatience)) << app.describeScreen();
        app.dismissAlert();
        app.wait(2s);
        EXPECT_FALSE(app.m().busy.menuLock());
        EXPECT_TRUE(app.shows("Больше квестов онлайн")) << app.describeScreen();
    };
    // The fixture adds a single book, so the next number has none behind it. The server answers
    // properly here; there is just nothing to open.
    expectAlert(book + 1);
    for (const Fault fault : {Fault::Drop, Fault::Unavailable, Fault::Garble, Fault::HalfBody}) {
        SCOPED_TRACE(static_cast<int>(fault));
        server.heal();
        server.inject(fault, "try_load_book", 100);
        expectAlert(book);
    }
    server.heal();
    // After five failures in a row the launcher must still open a good number, so nothing of them
    // may linger.
    app.m().launcher.loadExactQuestWithoutInfo(book);
    ASSERT_SEES(app, "У старой мельницы");
}

TEST_F(Library, ABookOpenedByNumberGoesOnFromWhereTheDeviceLeftIt) {
    const BookId tower = server.library
                             .addBook({.name = "Башня", .pages = asUploaded(R"([
        {"id": 1, "text": "У подножия башни", "answers": [{"id": 2, "text": "Вверх"}]},
        {"id": 2, "text": "Первый пролёт", "answers": [{"id": 3, "text": "Выше"}]},
        {"id": 3, "text": "Второй пролёт", "answers": [{"id": 4, "text": "На самый верх"}]},
        {"id": 4, "text": "Ветер на вершине", "answers": []}])")})
                             .id;
    app.m().launcher.loadExactQuestWithoutInfo(tower);
    for (const char* answer : {"Вверх", "Выше", "На самый верх"}) {
        ASSERT_SEES(app, answer);
        app.wait(2s);
        app.tap(answer);
    }
    ASSERT_SEES(app, "Ветер на вершине");
    app.restart();
    // The restart makes its own offer to continue. Turning it down makes sure that opening the
    // book by number is what finds the place again.
    app.tap("Выйти в меню");

    app.m().launcher.loadExactQuestWithoutInfo(tower);
    ASSERT_SEES(app, "Продолжить");
    app.wait(2s);
    app.tap("Продолжить");
    EXPECT_TRUE(app.waitFor("Ветер на вершине")) << app.describeScreen();
}

TEST_F(Library, AnAnswerTimerOutlastsAnotherBookReadInBetween) {
    // On page 2 the first answer starts the timer "oven" and leads back to the same page, while
    // the second is tied to that timer and leads to page 3.
    const BookId bakery = server.library
                              .addBook({.name = "Пекарня", .pages = asUploaded(R"([
        {"id": 1, "text": "У пекарни", "answers": [{"id": 2, "text": "Зайти"}]},
        {"id": 2, "text": "В пекарне жарко", "answers": [
            {"id": 2, "text": "Поставить пирог", "launchtimer": ["oven", 600]},
            {"id": 3, "text": "Достать пирог", "timer": ["oven", 600]}]},
        {"id": 3, "text": "Пирог готов", "answers": []}])")})
                              .id;
    const auto open = [&](BookId number, const char* answer) {
        app.m().launcher.loadExactQuestWithoutInfo(number);
        // An offer to continue is taken if it comes within 5 s; its absence is no failure, as a
        // book opened for the first time has none.
        if (app.waitFor("Продолжить", 5s)) app.tap("Продолжить");
        ASSERT_SEES(app, answer);
        app.wait(2s);
    };
    ASSERT_NO_FATAL_FAILURE(open(bakery, "Зайти"));
    app.tap("Зайти");
    ASSERT_SEES(app, "Поставить пирог");
    app.wait(2s);
    app.tap("Поставить пирог");
    app.wait(2s);
    ASSERT_TRUE(app.m().answerTimers.find("oven"));

    ASSERT_NO_FATAL_FAILURE(open(book, "Войти"));
    // Timers go with the open book: the bakery's must be out of sight here and back again when the
    // bakery is reopened.
    EXPECT_FALSE(app.m().answerTimers.find("oven"));
    ASSERT_NO_FATAL_FAILURE(open(bakery, "Зайти"));
    const auto oven = app.m().answerTimers.find("oven");
    ASSERT_TRUE(oven) << "the page drawn first wrote the other book's timers over the bakery's";
    EXPECT_TRUE(oven->isActive);
    app.tap("Зайти");
    ASSERT_SEES(app, "Достать пирог");
    app.wait(2s);
    // The timer is still running, so the tap must not lead on to page 3.
    app.tap("Достать пирог");
    EXPECT_FALSE(app.shows("Пирог готов"));
}

TEST_F(Library, QuickBooksOfferEachUnseenBookOnce) {
    server.library.addBook(
        {.name = "Колодец", .pages = R"([{"id": 1, "text": "На дне звезда", "answers": []}])"});
    ASSERT_NO_FATAL_FAILURE(startReading());
    app.m().quickBooks.selectNextQuickBook();
    ASSERT_SEES(app, "На дне звезда");
    app.wait(3s);
    // The first pick passed over the book already read and took the other. Now both have been
    // seen, so there is nothing to move on to and the page stays.
    app.m().quickBooks.selectNextQuickBook();
    app.wait(3s);
    EXPECT_TRUE(app.shows("На дне звезда")) << app.describeScreen();
}

TEST_F(Library, TheLoginFromABookHasTheMainMenusRoundButtonAndGivesWayToAPage) {
    server.library.addBook(
        {.name = "Колодец", .pages = R"([{"id": 1, "text": "На дне звезда", "answers": []}])"});
    ASSERT_NO_FATAL_FAILURE(load());
    // The round button shows which screen is in front: "next-md.png" belongs to the book,
    // "world-md.png" to the main menu and the login form.
    EXPECT_TRUE(app.showsImage("next-md.png"));
    app.press(Key::Tab);
    app.tap("Войти в аккаунт");
    ASSERT_SEES(app, "Введите email");
    app.fillIn(app.inputs().at(0), "ann@example.com");
    EXPECT_TRUE(app.showsImage("world-md.png"));
    EXPECT_FALSE(app.showsImage("next-md.png"));

    // A page that comes all the same takes the form's place, fields and all.
    app.m().quickBooks.selectNextQuickBook();
    ASSERT_SEES(app, "На дне звезда");
    app.wait(1s);
    // Input fields are checked apart from the texts, since a field could outlive the form it was
    // drawn with.
    EXPECT_TRUE(app.inputs().empty());
    EXPECT_FALSE(app.shows("Введите email")) << app.describeScreen();
}

TEST_F(Library, TheDailyBookmarksComeOnceADay) {
    // Moves the date on by the pause, restarts the app and returns the number of bookmarks. The
    // pauses add up: the four calls stand at 0, 1, 25 and 26 hours.
    const auto bookmarksAfter = [&](Seconds pause) {
        app.clock().setDate(app.clock().sinceEpoch() + pause);
        app.restart();
        app.wait(3s);
        return app.m().profile.savesCount();
    };
    // The first count is only a base to compare with, so the test does not depend on how many
    // bookmarks a new device has.
    const double first = bookmarksAfter(0s);
    EXPECT_EQ(bookmarksAfter(1h), first);
    // At 25 hours a new day's gift of two has come; an hour later the count must be the same.
    EXPECT_EQ(bookmarksAfter(24h), first + 2);
    EXPECT_EQ(bookmarksAfter(1h), first + 2);
}

}  // namespace
}  // namespace moon::test
