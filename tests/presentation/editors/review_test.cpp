#include <algorithm>

#include "editing.h"

#include "support/app/with_server.h"

namespace moon::test {
namespace {

struct Review : testing::Test {
    Review() {
        app.m().account.username = "Вера";
        app.m().profile.updateProfile();
        // Stored under the book's name before the book is opened, so that the page already lists
        // this review. Its options carry page id 1, the page that the tests stay on.
        app.m().storage.saveData(
            book_key::comments(storyNameOf(book)),
            R"([{"text": "Скучно", "username": "Пётр", "user_id": "petr", "options": {"id": 1}}])");
        app.openAsReader(pages, book);
    }

    void send(std::string_view text) {
        // Exactly one box must be open, or front() could be some other input.
        ASSERT_EQ(app.inputs().size(), 1u);
        app.fillIn(app.inputs().front(), text);
        app.tapImage("save.png");
    }

    Texts posted() const {
        Texts texts;
        for (const auto& comment : server.library.comments) texts.push_back(comment.text);
        return texts;
    }

    const std::string pages = R"([{"id": 1, "text": "Начало", "answers": [
        {"id": 1, "text": "счёт", "calculate": true, "var_add": ["visits", 1]}, {"id": 1, "text": "Ещё"}]}])";
    // Members are built in the order they are declared: the book needs the pages and the server,
    // and the app connects to the server. The app is also destroyed first, while its server still
    // exists.
    StandInServer server;
    const BookId book = server.library.addBook({.name = "Проба", .pages = pages}).id;
    TestApp app{connectedTo(server, library())};
};

TEST_F(Review, IsPostedListedFirstAndStored) {
    app.tap("Написать отзыв");
    EXPECT_EQ(app.inputs().at(0).text(), "");
    EXPECT_FALSE(app.showsImage("erase.png"));
    send("Отличный квест");

    ASSERT_EQ(posted(), Texts{"Отличный квест"});
    const auto& comment = server.library.comments.front();
    EXPECT_EQ(comment.username, "Вера");
    EXPECT_EQ(comment.targetUser, "");
    EXPECT_EQ(comment.options, R"({"id":1})");
    EXPECT_TRUE(app.inputs().empty());
    EXPECT_LT(app.findText("Отличный квест").y(), app.findText("Скучно").y());
    // Lua lists count from 1, so this is the first stored review, placed before the older one.
    EXPECT_EQ(app.m().storage.loadTable(book_key::comments(storyNameOf(book)))[1]["text"],
              Value("Отличный квест"));
}

TEST_F(Review, AReplyNamesTheWriterThatItAnswers) {
    app.tap(iconBeside(app, "Скучно", "answerButton.png"));
    send("Вовсе нет");
    ASSERT_EQ(posted(), Texts{"Вовсе нет"});
    // The target is the older review's user_id, not the username shown on the screen.
    EXPECT_EQ(server.library.comments.front().targetUser, "petr");
    EXPECT_TRUE(app.shows("Вера ответил(а): \"Вовсе нет\""));
}

TEST_F(Review, ATurnKeepsTheReviewBeingWritten) {
    app.tap("Написать отзыв");
    app.fillIn(app.inputs().at(0), "Отличный");
    for (const Orientation orientation : {Orientation::Landscape, Orientation::Portrait}) {
        app.turn(orientation);
        app.wait(1s);
        ASSERT_EQ(app.inputs().size(), 1u) << app.describeScreen();
        EXPECT_EQ(app.inputs().front().text(), "Отличный");
    }
    // Typed without a tap on the box, so the turns must also have kept the focus and the cursor at
    // the end.
    app.type(" квест");
    app.tapImage("save.png");
    EXPECT_EQ(posted(), Texts{"Отличный квест"});
}

TEST_F(Review, OneThatIsTooLongStaysInItsBoxToBeShortened) {
    // 512 letters are accepted and 513 are refused with 1 to remove. The letter takes one byte, so
    // letters and bytes count alike.
    const std::string longest(512, 'x');
    app.tap("Написать отзыв");
    send(longest + "x");
    EXPECT_TRUE(app.shows("Нужно убрать букв: 1"));
    app.answerAlert("OK");
    EXPECT_TRUE(posted().empty());

    app.tapImage("edit.png");
    EXPECT_EQ(app.inputs().at(0).text(), longest + "x");
    send(longest);
    EXPECT_EQ(posted(), Texts{longest});
}

TEST_F(Review, EachPieceThatIsLongEnoughIsPostedWithoutCalculatingThePageAgain) {
    // The page's first answer adds 1 to visits whenever the page is calculated, so an equal value
    // afterwards shows that posting did not calculate it again.
    const Value visits = variable(app, "visits");
    app.tap("Написать отзыв");
    // The middle piece is a single letter, too short to be posted.
    send("Первый;\nя;\nВторой");
    Texts texts = posted();
    // Sorted because the order in which the pieces reach the server is left open; "В" comes before
    // "П".
    std::ranges::sort(texts);
    EXPECT_EQ(texts, (Texts{"Второй", "Первый"}));
    EXPECT_TRUE(app.inputs().empty());
    EXPECT_EQ(variable(app, "visits"), visits);
}

TEST_F(Review, EscapeClosesTheBoxUnsentAndStaysOnThePage) {
    app.tap("Написать отзыв");
    app.fillIn(app.inputs().at(0), "Отлич");
    app.press(Key::Escape);
    EXPECT_TRUE(app.inputs().empty());
    EXPECT_TRUE(app.shows("Написать отзыв"));
    EXPECT_TRUE(app.shows("Начало"));
    EXPECT_TRUE(posted().empty());
}

}  // namespace
}  // namespace moon::test
