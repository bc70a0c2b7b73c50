/*
 * Takes an author's book through the publishing dialog and its uploads, and through copying,
 * deleting and renaming, with a test server that can be made to fail. A menu row opens a chain of
 * alerts, the helpers press their buttons, and the outcome is read from the menu, the server's
 * book and the app's storage. A state that an upload fails to deliver is kept on the device and
 * goes with a later upload, even after a kill. A fault set with kAlways lasts until server.heal(),
 * so heal comes before an upload that has to arrive.
 */
#include "author_books.h"
#include "engine/stories.h"
#include "online/catalogue/catalogue.h"
#include "script/text.h"

namespace moon::test {
namespace {

using Texts = std::vector<std::string>;

// Shown when an upload that carries a new state fails; a later failure with the same state still
// waiting does not bring it up again.
constexpr std::string_view kStateWaits = "Сервер не получил новое состояние квеста.";

// Adds to AuthorOnline the steps through the publishing dialog: startQuestions leads up to the
// first question, and answer presses one button per alert. The book has to be open before either
// is called.
class Publication : public AuthorOnline {
protected:
    // The genre is set beforehand, because without one "Публиковать" leads to the alert that asks
    // for it, as in NeedsAGenre.
    void startQuestions() {
        m().profile.currentEditGenre.set("simulator");
        choose(app, {"Опубликовать"});
        app.answerAlert("Публиковать");
    }

    // Waits for an alert that shows the button's text before pressing it, so the list has to
    // follow the order of the alerts. A failed assertion leaves this helper but not the test that
    // called it.
    void answer(const Texts& buttons) {
        for (const std::string& button : buttons) {
            ASSERT_TRUE(waitForAlert(button));
            app.answerAlert(button);
        }
    }

    const Texts kThreeTimesYes{"Проверили", "Полностью", "Помогает"};
    /// Long enough to be published.
    const std::string kReady = corridor(25);
};

/// An answer of the page in memory that leads to a page that does not exist.
void addDeadEnd(Main& m, PageId page) {
    // 99 lies past the longest book here, 25 pages. Nothing is saved: a test that restarts the app
    // has to store the story first.
    m.book.page(page).editAnswers().append(m.lua.record({{field::id, 99}, {field::text, "Вниз"}}));
}

std::string withDeadEnd(const std::string& book) {
    // Works on the JSON before the book is opened. The closing brace in the pattern keeps "id":1
    // from matching the start of "id":12.
    return krumoReplace(book, R"("id":1})", R"("id":99})").text;
}

// Two rooms are too few for any state, 15 allow a test or a draft, 25 allow publishing too. A dead
// end takes all three away, except in the simulator, where the report still names the problem but
// the buttons stay. A check run beforehand changes nothing for the sound book of 25.
TEST(PublicationStates, FollowACheckOfTheOpenBookThatTheDialogRuns) {
    const Texts all{"Публиковать", "Тест", "Черновик"};
    const struct {
        std::string book;
        bool checkedBefore;
        bool simulator;
        Texts offered;
        std::string_view report;
    } cases[] = {
        {corridor(2), false, false, {"Ясно"}, "Напишите больше "},
        {corridor(15), false, false, {"Тест", "Черновик"}, "можно ТЕСТИРОВАТЬ"},
        {corridor(25), false, false, all, "можно публиковать"},
        {corridor(25), true, false, all, "можно публиковать"},
        {withDeadEnd(corridor(25)), false, false, {"Ясно"}, "Следующее проблемное место"},
        {withDeadEnd(corridor(25)), true, true, all, "Следующее проблемное место"},
    };
    for (const auto& [book, checkedBefore, simulator, offered, report] : cases) {
        AppSetup setup = library();
        setup.system.simulator = simulator;
        TestApp app(setup);
        app.openAsAuthor(book);
        if (checkedBefore) app.tap("Показать ошибки");
        choose(app, {"Опубликовать"});
        ASSERT_TRUE(app.alert());
        EXPECT_EQ(app.alert()->buttons, offered) << report;
        EXPECT_TRUE(app.shows(report)) << app.describeScreen();
    }
}

TEST(PublicationStates, NeverFollowACheckOfTheBookAsItWasOrOfAnotherBook) {
    TestApp app(library());
    app.openAsAuthor(corridor(25));
    app.tap("Показать ошибки");
    // The check has just passed and the dead end comes after it, so a result kept from that check
    // would offer all three states.
    addDeadEnd(app.m(), 25);
    choose(app, {"Опубликовать"});
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->buttons, Texts{"Ясно"});
    app.answerAlert("Ясно");

    // Now the passed check belongs to book 7002 and the dialog to 7003, which must be judged by
    // its own two rooms.
    app.openAsAuthor(corridor(25), 7002);
    app.tap("Показать ошибки");
    app.openAsAuthor(corridor(2), 7003);
    choose(app, {"Опубликовать"});
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->buttons, Texts{"Ясно"});
}

TEST_F(Publication, TestAndDraftAreUploadedAtOnce) {
    app.openAsAuthor(kReady);
    choose(app, {"Опубликовать"});
    answer({"Тест", "OK"});
    EXPECT_EQ(bookOnServer().state, stand_in::Book::kTesting);
    EXPECT_EQ(app.alert(), nullptr);

    choose(app, {"Снять с тестирования"});
    answer({"Черновик", "OK"});
    EXPECT_EQ(bookOnServer().state, stand_in::Book::kInProgress);
}

TEST_F(Publication, NeedsAGenre) {
    app.openAsAuthor(kReady);
    choose(app, {"Опубликовать"});
    answer({"Публиковать", "Выбрать жанр"});
    app.tap("Симулятор");
    app.tap("Опубликовать");
    answer({"Публиковать", "Проверили"});
}

TEST_F(Publication, CongratulatesOnlyOnceTheServerHasTheBook) {
    app.openAsAuthor(kReady);
    // The held upload has neither failed nor arrived, so congratulations would come too early
    // until release lets it through.
    server.inject(Fault::Hold, kUpload);
    startQuestions();
    answer(kThreeTimesYes);
    EXPECT_FALSE(app.shows("Поздравляем"));
    server.release();
    EXPECT_TRUE(waitForAlert("Поздравляем, ваш квест опубликован!"));
    EXPECT_EQ(bookOnServer().state, stand_in::Book::kPublished);
    EXPECT_EQ(bookOnServer().genre, "simulator");
}

TEST_F(Publication, AFailedUploadLosesNothingAndCongratulatesNobody) {
    app.openAsAuthor(kReady);
    m().book.page(2).setText("Новая глава");
    m().stories.saveStory();
    server.inject(Fault::Drop, kUpload, TestServer::kAlways);
    startQuestions();
    answer(kThreeTimesYes);
    // Two alerts follow: the failed upload, closed by "OK", and the waiting state, closed by "Ок".
    // The labels are different strings and are not interchangeable. The quiet five seconds after
    // them show that no congratulation comes late.
    ASSERT_TRUE(waitForAlert("Сервер не ответил"));
    app.answerAlert("OK");
    ASSERT_TRUE(waitForAlert(kStateWaits));
    app.answerAlert("Ок");
    app.wait(5s);
    EXPECT_EQ(app.alert(), nullptr);

    server.heal();
    choose(app, {"Сохранить на сервер"});
    EXPECT_EQ(bookOnServer().state, stand_in::Book::kPublished);
    EXPECT_NE(bookOnServer().pages.find("Новая глава"), std::string::npos);
}

TEST_F(Publication, AStateThatTheServerNeverGotWaitsWithTheStateItHasOnShow) {
    app.openAsAuthor(kReady);
    server.inject(Fault::Drop, kUpload, TestServer::kAlways);
    choose(app, {"Опубликовать"});
    answer({"Тест", "OK"});
    ASSERT_TRUE(waitForAlert(kStateWaits));
    app.answerAlert("Ок");
    swipeLeftMenuOpen(app);
    // The server still has the draft, and the menu goes by that and not by the test state that
    // waits on the device.
    EXPECT_TRUE(app.shows("Опубликовать") && !app.shows("Снять с тестирования")) << app.describeScreen();

    // Told once: a later upload that fails says only that it failed.
    app.tap("Сохранить на сервер");
    answer({"OK"});
    app.wait(5s);
    EXPECT_EQ(app.alert(), nullptr);
    EXPECT_EQ(bookOnServer().state, stand_in::Book::kInProgress);

    server.heal();
    choose(app, {"Сохранить на сервер"});
    EXPECT_EQ(bookOnServer().state, stand_in::Book::kTesting);
    app.answerAlert("OK");
    swipeLeftMenuOpen(app);
    EXPECT_TRUE(app.shows("Снять с тестирования")) << app.describeScreen();
}

// Starts with the server holding the book in testing with the genre "horror", opened from the
// author's own list, so that a state or genre changed on the device can be told from the server's.
class WaitingState : public Publication {
protected:
    WaitingState() {
        bookOnServer().state = stand_in::Book::kTesting;
        bookOnServer().genre = "horror";
        bookOnServer().pages = kReady;
        app.openAsAuthor(kReady);
        openFromOwnList();
    }

    /// As the author does after a restart: the server's entry gives the state and the genre.
    void openFromOwnList() {
        m().catalogue.lastAllBooksCommand = ListCommand::MyBooks;
        m().catalogue.showMyBooks();
        app.wait(4s);
        app.tap(kTestBookName);
        app.tapImage("write.png");
        // The question between the two copies need not appear; when it does, the device's copy is
        // taken, which keeps edits the server never got.
        if (app.alert() && app.shows("С устройства")) app.answerAlert("С устройства");
        ASSERT_TRUE(app.waitUntil([&] { return m().book.canEdit && app.shows("Комната 1."); }))
            << app.describeScreen();
    }

    /// Publishes with another genre while every upload is dropped.
    void publishUnheard() {
        // Leaves the server with "horror" in testing, and the device with "simulator" waiting to
        // be published. The fault stays on, so a caller heals the server before the next upload.
        server.inject(Fault::Drop, kUpload, TestServer::kAlways);
        choose(app, {"Жанр: Ужасы", "Симулятор"});
        app.tap("Снять с тестирования");
        answer({"Публиковать", "Проверили", "Полностью", "Помогает", "OK"});
        ASSERT_TRUE(waitForAlert(kStateWaits));
        app.answerAlert("Ок");
    }

    /// The password is not kept on this device: the author gives it again.
    void killAndRestart() {
        app.crashAndRestart();
        m().account.email = "ann@example.com";
        m().account.pass = "secret";
    }

    // Leaves the menu closed, ready for the next step. The screen is described here while the menu
    // is still open, because a caller's own message is built after it has closed.
    bool menuShows(std::string_view row) {
        swipeLeftMenuOpen(app);
        const bool shown = app.shows(row);
        if (!shown) ADD_FAILURE() << app.describeScreen();
        app.press(Key::Back);
        app.wait(1s);
        return shown;
    }
};

TEST_F(WaitingState, OutlivesAKillWithItsGenreAndIsSentWithTheNextUpload) {
    ASSERT_NO_FATAL_FAILURE(publishUnheard());
    killAndRestart();
    app.tap("Выйти в меню");
    ASSERT_NO_FATAL_FAILURE(openFromOwnList());
    // What the server has.
    EXPECT_TRUE(menuShows("Снять с тестирования")) << app.describeScreen();

    server.heal();
    choose(app, {"Сохранить на сервер"});
    ASSERT_TRUE(waitForAlert("Сохранено на сервер."));
    app.answerAlert("OK");
    // Goes out as "2", which the server takes as published; a draft goes as "0".
    EXPECT_EQ(server.requests(kUpload).back().field("state"), "2");
    EXPECT_EQ(bookOnServer().state, stand_in::Book::kPublished);
    EXPECT_EQ(bookOnServer().genre, "simulator");
    EXPECT_TRUE(menuShows("Снять с публикации")) << app.describeScreen();

    // Delivered once: nothing waits any more, and a continued book knows what the server has.
    killAndRestart();
    // After a kill, memory cannot answer for storage. Both keys must be gone, or the delivered
    // state would count as waiting again.
    EXPECT_EQ(m().storage.loadData(storyNameOf(kBook) + book_key::stateToUpload), std::nullopt);
    EXPECT_EQ(m().storage.loadData(storyNameOf(kBook) + book_key::genreToUpload), std::nullopt);
    app.tap("Продолжить");
    app.wait(3s);
    EXPECT_TRUE(menuShows("Снять с публикации")) << app.describeScreen();
}

TEST_F(WaitingState, AContinuedBookShowsTheServersStateAndSendsTheWaitingOne) {
    ASSERT_NO_FATAL_FAILURE(publishUnheard());
    killAndRestart();
    app.tap("Продолжить");
    ASSERT_TRUE(app.waitFor("Комната 1.")) << app.describeScreen();
    EXPECT_TRUE(menuShows("Снять с тестирования")) << app.describeScreen();
    // As a login since does, which puts the server's copy of the profile in place.
    m().profile.currentEditGenre.clear();
    // With the profile's genre cleared and "horror" on the server, "simulator" can come only from
    // what was stored along with the waiting state.
    server.heal();
    choose(app, {"Сохранить на сервер"});
    ASSERT_TRUE(waitForAlert("Сохранено на сервер."));
    EXPECT_EQ(bookOnServer().state, stand_in::Book::kPublished);
    EXPECT_EQ(bookOnServer().genre, "simulator");
}

TEST_F(WaitingState, ADraftThatADeadEndMadeWaitsOverAKill) {
    addDeadEnd(m(), 1);
    // The dead end has to be stored before the kill, or the reopened book would be whole again.
    // The test asks for no upload until after the restart, so the draft has to outlive it.
    m().stories.saveStory(Save::Hard);
    choose(app, {"Снять с тестирования"});
    answer({"Ясно", "Ок"});
    killAndRestart();
    app.tap("Выйти в меню");
    ASSERT_NO_FATAL_FAILURE(openFromOwnList());
    choose(app, {"Сохранить на сервер"});
    ASSERT_TRUE(waitForAlert("Сохранено на сервер."));
    EXPECT_EQ(bookOnServer().state, stand_in::Book::kInProgress);
}

TEST_F(Publication, AWaitingStateGivesWayToTheDraftThatADeadEndMakes) {
    app.openAsAuthor(kReady);
    server.inject(Fault::Drop, kUpload, TestServer::kAlways);
    choose(app, {"Опубликовать"});
    answer({"Тест", "OK", "Ок"});
    addDeadEnd(m(), 1);
    choose(app, {"Опубликовать"});
    answer({"Ясно"});

    server.heal();
    choose(app, {"Сохранить на сервер"});
    EXPECT_EQ(bookOnServer().state, stand_in::Book::kInProgress);
    // The server held a draft all along, so its state alone could not tell whether one was sent;
    // the field of the last request does.
    EXPECT_EQ(server.requests(kUpload).back().field("state"), "0");
}

TEST_F(Publication, ABookThatADeadEndTookBackIsStoredAsADraftOnceTheServerHasIt) {
    app.openAsAuthor(kReady);
    startQuestions();
    answer(kThreeTimesYes);
    ASSERT_TRUE(waitForAlert("Поздравляем, ваш квест опубликован!"));
    app.answerAlert("Ок");
    app.answerAlert("OK");
    addDeadEnd(m(), 1);
    choose(app, {"Снять с публикации"});
    answer({"Ясно", "Ок"});
    choose(app, {"Сохранить на сервер"});
    EXPECT_EQ(bookOnServer().state, stand_in::Book::kInProgress);
    // What the next run reads.
    EXPECT_EQ(m().storage.loadData(m().book.key(book_key::state)), "0");
}

TEST_F(Publication, AnythingButYesEndsTheQuestions) {
    app.openAsAuthor(kReady);
    const std::pair<Texts, std::string_view> refusals[] = {
        {{"Ещё нет"}, "орфографических"},
        {{"Проверили", "Не совсем"}, "режим тестирования"},
        {{"Проверили", "Полностью", "Не уверен"}, "в двух словах"},
    };
    for (const auto& [buttons, advice] : refusals) {
        startQuestions();
        answer(buttons);
        EXPECT_TRUE(app.shows(advice));
        app.answerAlert("Ок");
    }
    startQuestions();
    ASSERT_TRUE(waitForAlert("Проверили"));
    // Closing without a button ends the questions too, but brings no further alert. The empty
    // request list covers the whole test, all four attempts.
    app.dismissAlert();
    app.wait(10s);
    EXPECT_EQ(app.alert(), nullptr);
    EXPECT_EQ(m().book.state, BookState::InProgress);
    EXPECT_TRUE(server.requests(kUpload).empty());
}

TEST_F(Publication, TheQuestionsEndWithTheirBook) {
    app.openAsAuthor(kReady);
    app.setReactionTime(900ms);
    startQuestions();
    // Questions begun for the first book must not come up over this one, which has another id.
    app.openAsAuthor(corridor(2), kBook + 1);
    app.wait(5s);
    EXPECT_EQ(app.alert(), nullptr);
}

using WholeBook = AuthorOnline;

TEST_F(WholeBook, ACopyHoldsTheLatestPages) {
    app.openAsAuthor(corridor(3));
    choose(app, {"Сделать копию"});
    app.answerAlert("копировать");
    // The lock is held while the copy is under way and has to be free once the result is shown.
    EXPECT_TRUE(m().busy.menuLock());
    EXPECT_TRUE(waitForAlert("Квест скопирован."));
    EXPECT_FALSE(m().busy.menuLock());
    ASSERT_EQ(server.library.books.size(), 2u);
    EXPECT_NE(server.library.books.back().pages.find("Комната 3."), std::string::npos);
}

TEST_F(WholeBook, ACopyThatTheServerRefusesIsNotReported) {
    app.openAsAuthor(corridor(3));
    server.answerWith({.body = "no"}, "try_copy_book");
    choose(app, {"Сделать копию"});
    app.answerAlert("копировать");
    app.wait(3s);
    EXPECT_FALSE(app.shows("Квест скопирован."));
    EXPECT_FALSE(m().busy.menuLock());
}

TEST_F(WholeBook, ACopyWithTheServerAwayGivesUpAfterItsOwnTriesAndFreesTheApp) {
    app.openAsAuthor(corridor(3));
    server.inject(Fault::Drop, "", TestServer::kAlways);
    choose(app, {"Сделать копию"});
    app.answerAlert("копировать");
    // The upload ahead of the copy fails first, and then the copy itself, so the same alert comes
    // twice. The copy's four requests are counted apart from those of the upload.
    ASSERT_TRUE(waitForAlert("Сервер не ответил"));
    app.answerAlert("OK");
    ASSERT_TRUE(waitForAlert("Сервер не ответил"));
    app.answerAlert("OK");
    app.wait(4s);
    EXPECT_FALSE(m().busy.menuLock());
    EXPECT_EQ(app.alert(), nullptr);
    EXPECT_EQ(server.requests("try_copy_book").size(), 4u)
        << "the upload's tries before it are not the copy's";
    EXPECT_EQ(server.library.books.size(), 1u);
}

TEST_F(WholeBook, DeletingNeedsAYesAndLeavesForTheAuthorsList) {
    app.openAsAuthor(corridor(3));
    // Cancel and dismissal must both keep the book and leave the menu unlocked for the third
    // attempt.
    choose(app, {"Удалить квест"});
    app.answerAlert("Отмена");
    choose(app, {"Удалить квест"});
    app.dismissAlert();
    EXPECT_FALSE(m().busy.menuLock());
    EXPECT_TRUE(server.library.findBook(kBook));

    choose(app, {"Удалить квест"});
    app.answerAlert("УДАЛИТЬ");
    EXPECT_FALSE(server.library.findBook(kBook));
    EXPECT_FALSE(app.shows("Комната 1."));
    EXPECT_EQ(server.requests(kOwnList).size(), 1u);
}

TEST_F(WholeBook, RenamingTradesThePageForTheNamesForm) {
    app.openAsAuthor(corridor(3));
    choose(app, {"Переименовать"});
    EXPECT_FALSE(app.shows("Комната 1."));
    EXPECT_EQ(app.inputs().size(), 1u);
}

}  // namespace
}  // namespace moon::test
