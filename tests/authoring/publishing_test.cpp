#include "author_books.h"
#include "script/text.h"

namespace moon::test {
namespace {

using Texts = std::vector<std::string>;

class Publication : public AuthorOnline {
protected:
    void startQuestions() {
        m().profile.currentEditGenre.set("simulator");
        choose(app, {"Опубликовать"});
        app.answerAlert("Публиковать");
    }

    void answer(const Texts& buttons) {
        for (const std::string& button : buttons) {
            ASSERT_TRUE(waitForAlert(button));
            app.answerAlert(button);
        }
    }

    const Texts kThreeTimesYes{"Проверили", "Полностью", "Помогает"};
};

TEST(PublicationStates, FollowTheLastCheck) {
    const std::string deadEnd = krumoReplace(corridor(25), R"("id":1})", R"("id":99})").text;
    const Texts all{"Публиковать", "Тест", "Черновик"};
    const struct {
        std::string book;
        bool checked;
        bool simulator;
        Texts offered;
    } cases[] = {
        {corridor(2), false, false, all},
        {corridor(25), true, false, all},
        {corridor(15), true, false, {"Тест", "Черновик"}},
        {deadEnd, true, false, {"Ясно"}},
        {deadEnd, true, true, all},
    };
    for (const auto& [book, checked, simulator, offered] : cases) {
        AppSetup setup = library();
        setup.system.simulator = simulator;
        TestApp app(setup);
        app.openAsAuthor(book);
        if (checked) app.tap("Показать ошибки");
        choose(app, {"Опубликовать"});
        ASSERT_TRUE(app.alert());
        EXPECT_EQ(app.alert()->buttons, offered);
    }
}

TEST_F(Publication, TestAndDraftAreUploadedAtOnce) {
    app.openAsAuthor(corridor(3));
    choose(app, {"Опубликовать"});
    answer({"Тест", "OK"});
    EXPECT_EQ(bookOnServer().state, stand_in::Book::kTesting);
    EXPECT_EQ(app.alert(), nullptr);

    choose(app, {"Снять с тестирования"});
    answer({"Черновик", "OK"});
    EXPECT_EQ(bookOnServer().state, stand_in::Book::kInProgress);
}

TEST_F(Publication, NeedsAGenre) {
    app.openAsAuthor(corridor(3));
    choose(app, {"Опубликовать"});
    answer({"Публиковать", "Выбрать жанр"});
    app.tap("Симулятор");
    app.tap("Опубликовать");
    answer({"Публиковать", "Проверили"});
}

TEST_F(Publication, CongratulatesOnlyOnceTheServerHasTheBook) {
    app.openAsAuthor(corridor(3));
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
    app.openAsAuthor(corridor(3));
    m().book.page(2).setText("Новая глава");
    m().stories.saveStory();
    server.inject(Fault::Drop, kUpload, TestServer::kAlways);
    startQuestions();
    answer(kThreeTimesYes);
    ASSERT_TRUE(waitForAlert("Сервер не ответил"));
    app.answerAlert("OK");
    app.wait(5s);
    EXPECT_EQ(app.alert(), nullptr);

    server.heal();
    choose(app, {"Сохранить на сервер"});
    EXPECT_EQ(bookOnServer().state, stand_in::Book::kPublished);
    EXPECT_NE(bookOnServer().pages.find("Новая глава"), std::string::npos);
}

TEST_F(Publication, AnythingButYesEndsTheQuestions) {
    app.openAsAuthor(corridor(3));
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
    app.dismissAlert();
    app.wait(10s);
    EXPECT_EQ(app.alert(), nullptr);
    EXPECT_EQ(m().book.state, BookState::InProgress);
    EXPECT_TRUE(server.requests(kUpload).empty());
}

TEST_F(Publication, TheQuestionsEndWithTheirBook) {
    app.openAsAuthor(corridor(3));
    app.setReactionTime(900ms);
    startQuestions();
    app.openAsAuthor(corridor(2), kBook + 1);
    app.wait(5s);
    EXPECT_EQ(app.alert(), nullptr);
}

using WholeBook = AuthorOnline;

TEST_F(WholeBook, ACopyHoldsTheLatestPages) {
    app.openAsAuthor(corridor(3));
    choose(app, {"Сделать копию"});
    app.answerAlert("копировать");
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

TEST_F(WholeBook, ACopyWithTheServerAwayGivesUpAtOnceAndFreesTheApp) {
    app.openAsAuthor(corridor(3));
    server.inject(Fault::Drop, "", TestServer::kAlways);
    choose(app, {"Сделать копию"});
    app.answerAlert("копировать");
    ASSERT_TRUE(waitForAlert("Сервер не ответил"));
    app.answerAlert("OK");
    ASSERT_TRUE(waitForAlert("Сервер не ответил"));
    app.answerAlert("OK");
    app.wait(4s);
    EXPECT_FALSE(m().busy.menuLock());
    EXPECT_EQ(app.alert(), nullptr);
    EXPECT_EQ(server.requests("try_copy_book").size(), 1u);
    EXPECT_EQ(server.library.books.size(), 1u);
}

TEST_F(WholeBook, DeletingNeedsAYesAndLeavesForTheAuthorsList) {
    app.openAsAuthor(corridor(3));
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
