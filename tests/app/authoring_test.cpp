// An author's whole road, by taps and typing alone.
#include <gtest/gtest.h>

#include "authoring/author_books.h"
#include "engine/content.h"
#include "presentation/page/page_screen.h"
#include "support/blank_picture.h"

namespace moon::test {
namespace {

constexpr const char* kEmail = "ann@example.com";
constexpr const char* kPassword = "secret";

class Writer : public TestApp {
public:
    explicit Writer(const StandInServer& server) : TestApp(connectedTo(server, library())) {}

    void logIn() {
        tap("Войти в аккаунт");
        fillIn(inputs().at(0), kEmail);
        fillIn(inputs().at(1), kPassword);
        tap("Войти");
    }

    void openOwnBook(BookId book) {
        wait(2s);
        const Bounds label = findText("№" + std::to_string(book)).contentBounds();
        tapAt({label.center().x, label.top - 200});
        tapImage("write.png");
        wait(2s);
    }

    void writePage(std::string_view text) {
        tap(m().page.view().editIcon);
        saveTyped(text);
    }

    /// Uses the pencil beside the entry.
    void edit(std::string_view entry, std::string_view text) {
        const Text caption = findText(entry);
        ASSERT_TRUE(caption) << entry << describeScreen();
        for (const Node& node : caption.parent().children()) {
            const bool pencil = node.as<Image>().file().filename() == "edit.png";
            if (!pencil || std::abs(node.y() - caption.y()) > caption.height()) continue;
            tap(node);
            return saveTyped(text);
        }
        FAIL() << "No pencil beside " << entry;
    }

    void addAnswer(std::string_view text) {
        tap("добавить вариант");
        edit("Новый ответ", text);
    }

    void goToPage(int page) {
        tap("Показать навигатор");
        fillIn(inputs().at(0), std::to_string(page));
        tap("Ок");
    }

    void restartAndContinue() {
        restart();
        wait(2s);
        tap("Продолжить");
        wait(2s);
    }

    void answerAlerts(std::initializer_list<std::string_view> buttons) {
        for (const std::string_view button : buttons) {
            ASSERT_TRUE(waitUntil([this] { return alert() != nullptr; })) << button;
            answerAlert(button);
        }
    }

private:
    void saveTyped(std::string_view text) {
        ASSERT_EQ(inputs().size(), 1u) << text;
        fillIn(inputs().front(), text);
        tapImage("save.png");
    }
};

class Authoring : public testing::Test {
protected:
    void openDraft(const std::string& pages) {
        const BookId book = server.library
                                .addBook({.name = "Коридор",
                                          .pages = pages,
                                          .state = stand_in::Book::kInProgress,
                                          .author = author})
                                .id;
        ann.logIn();
        ann.tapImage("polka2.jpg");
        ann.openOwnBook(book);
    }

    StandInServer server;
    const std::int64_t author = server.library.addAccount(kEmail, kPassword, "Анна").id;
    Writer ann{server};
};

TEST_F(Authoring, FromAnEmptyBookToAStrangersShelf) {
    constexpr int kLastPage = 23;
    ann.logIn();
    ann.tapImage("polka2.jpg");
    ann.wait(2s);
    ann.tap("Начать новую книгу");
    ann.openOwnBook(server.library.books.at(0).id);

    choose(ann, {"Переименовать"});
    ann.fillIn(ann.inputs().at(0), "Сто ступеней");
    ann.tap("Сохранить название");
    ann.answerAlerts({"OK"});

    ann.writePage("Лестница уходит в \"облака\".");
    ann.addAnswer("Взять монеты;\nvar set [\"монеты\", 3]");
    ann.tap("Взять монеты");
    ann.writePage("Ступень 2.");
    ann.addAnswer("Выше;\nfunction lua_do()\n  vars[\"монеты\"] = vars[\"монеты\"] + 4\nend");
    ann.addAnswer("Подкупить стража;\n!1;\nvar need [\"монеты\", 100]");
    ann.tap("Выше");
    for (int page = 3; page < kLastPage; ++page) {
        ann.writePage("Ступень " + std::to_string(page) + ".");
        ann.addAnswer("Выше");
        ann.tap("Выше");
        ASSERT_FALSE(HasFailure()) << page;
    }
    ann.writePage("Вершина.");

    ann.goToPage(1);
    ann.tap("Показать ошибки");
    choose(ann, {"Опубликовать"});
    EXPECT_TRUE(ann.shows("присутствуют ошибки"));
    ann.answerAlerts({"Ясно"});
    ann.tap("Следующее проблемное место");
    ASSERT_TRUE(ann.shows("Вершина.")) << ann.describeScreen();
    ann.addAnswer("Спуститься;\n!1;\nvar show [\"монеты\", \"монет\"]");
    ann.tap("Показать ошибки");
    EXPECT_TRUE(ann.shows("можно публиковать квест")) << ann.describeScreen();

    server.serve("/cover.png", blankPicture(250, 340));
    ann.goToPage(1);
    ann.edit("Разместите вашу обложку", server.url("/cover.png"));
    ann.answerAlerts({"OK"});
    ann.tap("Ок");
    EXPECT_TRUE(ann.shows("Обложка успешно загружена."));
    ann.tap("Ок");
    choose(ann, {"Укажите жанр", "Приключения", "Опубликовать"});
    ann.answerAlerts({"Публиковать", "Проверили", "Полностью", "Помогает"});
    ASSERT_TRUE(ann.waitFor("Поздравляем, ваш квест опубликован!"));

    TestApp reader(connectedTo(server, library()));
    reader.tapImage("polka3.jpg");
    reader.tap("Приключения");
    reader.wait(1s);
    const std::string cover = nameForImages(server.url("/cover.png"));
    ASSERT_TRUE(reader.waitUntil([&] { return reader.showsImage(cover); })) << reader.describeScreen();
    reader.tapImage(cover);
    reader.tapImage("read.png");
    reader.wait(2s);
    EXPECT_FALSE(reader.shows("Прочитано: 100%"));
    reader.tap("Нажмите, чтобы загрузить квест.");
    reader.wait(1s);
    EXPECT_TRUE(reader.shows("Сто ступеней"));
    EXPECT_TRUE(reader.shows("Лестница уходит в \"облака\"."));
    reader.tap("Взять монеты");
    EXPECT_FALSE(reader.shows("Подкупить стража"));
    for (int page = 2; page < kLastPage && !HasFailure(); ++page) reader.tap("Выше");
    EXPECT_TRUE(reader.shows("Вершина."));
    EXPECT_TRUE(reader.shows("7 монет")) << reader.describeScreen();
}

TEST_F(Authoring, ABookKeepsItsNewStateInTheNextRun) {
    openDraft(corridor(15));
    choose(ann, {"Опубликовать"});
    ann.answerAlerts({"Тест", "OK"});
    ann.restartAndContinue();
    choose(ann, {"Сохранить на сервер"});
    EXPECT_TRUE(ann.shows("Сохранено на сервер."));
    EXPECT_EQ(server.library.books.at(0).state, stand_in::Book::kTesting);
}

TEST_F(Authoring, AnAccountWhosePasswordWasNotKeptLogsInAgainAndIsBackInTheBook) {
    openDraft(corridor(3));
    ann.loseSecretsOnRestart();
    ann.restartAndContinue();
    choose(ann, {"Закрыть квест"});
    ann.answerAlert("Сохранить");
    EXPECT_TRUE(ann.waitFor("Пароль не сохранился на этом устройстве")) << ann.describeScreen();
    EXPECT_FALSE(ann.shows("Логин и пароль не совпадают"));
    EXPECT_TRUE(server.requests("try_update_book").empty());

    ann.tap("Войти");
    ann.wait(1s);
    // The login window takes the place of the page, whose controls would lie between its fields.
    EXPECT_FALSE(ann.shows("Показать навигатор")) << ann.describeScreen();
    ASSERT_EQ(ann.inputs().size(), 2u);
    EXPECT_EQ(ann.inputs().at(0).text(), kEmail);
    ann.fillIn(ann.inputs().at(1), kPassword);
    ann.tap("Войти");
    EXPECT_TRUE(ann.waitFor("Комната 1.") && ann.shows("Показать ошибки")) << ann.describeScreen();
    choose(ann, {"Сохранить на сервер"});
    EXPECT_TRUE(ann.waitFor("Сохранено на сервер.")) << ann.describeScreen();
}

TEST_F(Authoring, ACoverWhoseUploadFailedGoesUpWithTheNextUploadAfterTheBookIsOpenedAgain) {
    openDraft(corridor(3));
    server.serve("/cover.png", blankPicture(250, 340));
    server.inject(Fault::Drop, "try_update_book", 4);
    ann.edit("Разместите вашу обложку", server.url("/cover.png"));
    ann.answerAlerts({"OK"});
    ann.tap("Ок");
    ASSERT_TRUE(ann.waitFor("Обложка успешно загружена.")) << ann.describeScreen();
    ann.tap("Ок");
    ann.wait(15s);
    ASSERT_EQ(server.requests("try_update_book").size(), 4u);
    ASSERT_EQ(server.library.books.at(0).cover, "");

    ann.restart();
    ann.wait(2s);
    ann.tap("Выйти в меню");
    // The menu takes no tap while it slides in.
    ann.wait(1s);
    ann.tapImage("polka2.jpg");
    ann.openOwnBook(server.library.books.at(0).id);
    choose(ann, {"Сохранить на сервер"});
    EXPECT_TRUE(ann.waitFor("Сохранено на сервер.")) << ann.describeScreen();
    EXPECT_EQ(server.library.books.at(0).cover, server.url("/cover.png"));
}

TEST_F(Authoring, EditsOnBothSidesOfPage500SurviveARestart) {
    openDraft(corridor(520));
    ann.goToPage(500);
    ann.writePage("Конец первой части.");
    ann.tap("Дальше");
    ann.edit("Дальше", "Во вторую часть");

    ann.restartAndContinue();
    EXPECT_TRUE(ann.shows("Во вторую часть")) << ann.describeScreen();
    ann.tap("<");
    EXPECT_TRUE(ann.shows("Конец первой части."));
}

}  // namespace
}  // namespace moon::test
