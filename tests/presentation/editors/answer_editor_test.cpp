/*
 * Edits answers as an author and types into input answers as a reader, through the same on-screen
 * box. An author's text is checked while it is typed, and reaches the stored book only through a
 * save; cancelling brings back the stored caption. A reader's text goes into a variable at every
 * keystroke. Turning the screen or opening a menu or dialog must lose neither the text nor the
 * box.
 */
#include "editing.h"
#include "presentation/answers/answers.h"
#include "presentation/page/page_screen.h"
#include "shell/menus/left_menu.h"
#include "support/app/with_server.h"

namespace moon::test {
namespace {

constexpr std::string_view kTwoAnswers = R"({"id": 3, "text": "Налево"}, {"id": 3, "text": "Направо"})";
constexpr Color kRed{1, 0, 0};

// Each test starts as an author on page 2 with two answers, and without the advanced mode.
struct AnswerEditor : testing::Test {
    AuthorOnPage app{kTwoAnswers};
};

TEST_F(AnswerEditor, ATextThatIsNoCommandBecomesTheCaption) {
    app.edit("Направо");
    EXPECT_EQ(app.box().text(), "Направо");
    // The second save icon comes with becomeAdvanced(), which this test leaves out.
    EXPECT_FALSE(app.showsImage("save2.png"));
    // An unclosed bracket is harmless here, because the text does not begin with a command.
    app.type(" [в лес");
    app.tapImage("save.png");
    EXPECT_FALSE(app.box());
    EXPECT_TRUE(app.shows("Направо [в лес"));

    // Reading the captions after reopening shows that the save reached the stored book.
    app.reopen();
    EXPECT_EQ(app.storedCaptions(), (Texts{"Налево", "Направо [в лес"}));
}

TEST_F(AnswerEditor, CancelShowsTheAnswerAsItIsStored) {
    app.edit("Налево");
    app.fillIn(app.box(), "Прямо");
    app.tapImage("cancelButton.png");
    EXPECT_FALSE(app.shows("Прямо"));
    EXPECT_EQ(app.storedCaptions(), (Texts{"Налево", "Направо"}));
}

TEST_F(AnswerEditor, AnEmptiedAnswerIsDeletedOnlyWhenTheAuthorAgrees) {
    // The first tap on the eraser empties the box; the second, on an empty box, asks whether to
    // delete the answer.
    const auto eraseTwice = [this] {
        app.edit("Налево");
        app.tapImage("erase.png");
        EXPECT_EQ(app.box().text(), "");
        app.tapImage("erase.png");
        EXPECT_TRUE(app.shows("Этот ответ пустой."));
    };
    eraseTwice();
    app.answerAlert("отмена");
    EXPECT_EQ(app.storedCaptions(), (Texts{"Налево", "Направо"}));

    eraseTwice();
    app.answerAlert("удалить");
    EXPECT_EQ(app.storedCaptions(), Texts{"Направо"});
    EXPECT_FALSE(app.shows("Налево"));
}

TEST_F(AnswerEditor, AnUnreadableListTurnsTheIconsRedAndIsNotSaved) {
    app.becomeAdvanced();
    app.edit("Налево");
    app.fillIn(app.box(), "var set [");
    EXPECT_EQ(app.icon("save.png").color(), kRed);
    EXPECT_EQ(app.icon("save2.png").color(), kRed);

    // With no time between them, both taps land before the message appears. They must raise one
    // dialog, not queue a second.
    app.setReactionTime(0ms);
    app.tapImage("save.png");
    app.tapImage("save2.png");
    app.setReactionTime(1s);
    EXPECT_TRUE(app.waitFor("В введенном операторе обнаружена ошибка."));
    EXPECT_EQ(app.m().dialogs.waitingCount(), 0u);
    app.wait(1s);
    app.tap("Ок");
    // A refused save keeps the text in the box for correction and leaves the stored answer alone.
    EXPECT_EQ(app.box().text(), "var set [");
    EXPECT_EQ(app.storedCaptions().front(), "Налево");

    app.tapImage("erase.png");
    // An empty text has no error, so the icon turns back to white.
    EXPECT_EQ(app.icon("save.png").color(), kWhite);
}

TEST_F(AnswerEditor, ATurnOpensTheBoxAgainWithWhatWasTyped) {
    app.becomeAdvanced();
    app.edit("Налево");
    app.fillIn(app.box(), "var set [");
    // Each turn lays the page out anew and must bring back one box, with its text, its focus and
    // the red icons.
    for (const Orientation orientation : {Orientation::Landscape, Orientation::Portrait}) {
        app.turn(orientation);
        app.wait(1s);
        ASSERT_EQ(app.inputs().size(), 1u) << app.describeScreen();
        EXPECT_EQ(app.box().text(), "var set [");
        EXPECT_TRUE(app.box().hasFocus());
        EXPECT_EQ(app.icon("save.png").color(), kRed) << "the text is checked as it comes back";
    }
    // The restored box must still belong to the first answer.
    app.save("Прямо");
    EXPECT_EQ(app.storedCaptions(), (Texts{"Прямо", "Направо"}));
}

TEST_F(AnswerEditor, TheBoxGrowsDownwardsAndPushesThePaletteAhead) {
    app.becomeAdvanced();
    app.edit("Налево");
    const Bounds before = app.box().contentBounds();
    // Eight line breaks add eight lines below the first. The top edge stays where it was and the
    // commands beneath move down.
    app.type(std::string(8, '\n') + "конец");
    const Bounds grown = app.box().contentBounds();
    EXPECT_NEAR(grown.top, before.top, 0.01);
    EXPECT_GT(grown.height(), 2 * before.height());
    EXPECT_GT(app.findText("var set").contentBounds().top, grown.bottom);

    const double height = app.box().height();
    app.fillIn(app.box(), "а");
    // The box keeps its grown height when the text gets shorter.
    EXPECT_EQ(app.box().height(), height);
}

TEST_F(AnswerEditor, TheIconsOfATallEditorStayInSight) {
    app.becomeAdvanced();
    app.edit("Налево");
    // Makes the editor taller than the view, so that scrolling would carry the icons out of sight.
    app.type(std::string(40, '\n'));
    const ScrollView scrollView = app.m().page.view().scrollView;
    scrollView.scrollTo({.y = scrollView.contentPosition().y - 600});
    app.wait(3s);
    const Bounds cancel = app.icon("cancelButton.png").contentBounds();
    // The icon's centre rests 1.5 of its heights below the visible top: an icon 40 high has its
    // centre at 60 and a gap of 40 above it.
    EXPECT_NEAR(cancel.center().y, scrollView.contentBounds().top + 1.5 * cancel.height(), 1);

    // Once the icons have caught up, following the scroll must not go on repainting.
    const auto revision = app->scene.revision();
    app.wait(500ms);
    EXPECT_EQ(app->scene.revision(), revision);
}

TEST(AnswerEditorOnALongPage, ASaveKeepsTheAnswerInSight) {
    std::string answers;
    // Thirty answers push the edited one far down, so a save that reset the scroll position would
    // lose it from view.
    for (int count = 0; count < 30; ++count) answers += R"({"id": 3, "text": "Мимо"},)";
    AuthorOnPage app(answers + R"({"id": 3, "text": "Последний"})");
    app.edit("Последний");
    app.save("Крайний");
    EXPECT_TRUE(app.m().page.view().scrollView.contentBounds().contains(
        app.findText("Крайний").contentBounds().center()));
}

TEST_F(AnswerEditor, ALinkFromTheImageChooserBecomesAPictureOfThePage) {
    const auto insertLink = [this](std::string_view link) {
        app.tap("Добавить картинку");
        app.tap("Нажмите, чтобы вставить ссылку");
        EXPECT_EQ(app.box().text(), "");
        app.save(link);
        // The chooser's mode has to end with the save, even if the link was blank, or the next
        // edit would be taken for a link.
        EXPECT_FALSE(app.m().answers.nowLetsSelectImage());
    };
    // A blank link adds nothing, so after both calls there is one new answer.
    insertLink(" ");
    insertLink(" http://127.0.0.1:1/a b.png");
    EXPECT_EQ(app.storedCaptions(), (Texts{"Налево", "Направо", "Укажите команды для картинки"}));
    // Spaces are removed from within the link as well as from its ends.
    EXPECT_EQ(app.page().answer(3).imageUrl(), "http://127.0.0.1:1/ab.png");
    // The picture's answer points to its own page, 2.
    EXPECT_EQ(app.stored(3, field::id), "2");
}

TEST(BookPictures, AreSetFromALinkAndRemovedByAnEmptyOne) {
    StandInServer server;
    AuthorOnPage app("", connectedTo(server, library()));
    server.serve("/paper.png", shippedFile(app, "edit.png"));
    app.m().pipeline.showPage(AskedBy::Reader, kFirstPage);
    app.wait(1s);
    // Returns the field from the first answer of page 1 that has it, or an empty text if none
    // does; a removed picture and an emptied one therefore look alike.
    const auto setting = [&](Field field) {
        for (const Answer& answer : app.m().book.page(kFirstPage).answers()) {
            if (answer.has(field)) return answer.get(field).textForm();
        }
        return std::string();
    };
    const auto enter = [&](std::string_view entry, std::string_view link) {
        app.tap(entry);
        app.save(link);
    };

    // A bare file name is not a link and is refused before anything is stored.
    enter("Разместите ваш фон", "paper.png");
    EXPECT_TRUE(app.shows("Ваша ссылка неверна."));
    app.answerAlert("OK");

    const std::string link = server.url("/paper.png");
    for (const char* entry : {"Разместите ваш фон", "Разместите вашу страницу"}) {
        enter(entry, link);
        // Two messages follow a saved picture, and both must be closed before the next entry can
        // be tapped.
        app.tap("Ок");
        app.tap("Ок");
    }
    EXPECT_EQ(setting(field::bgImg), link);
    EXPECT_EQ(setting(field::pageImg), link);

    // The entry's caption changes once a background is set. Emptying it must leave the page
    // picture alone.
    enter("Фон:", "");
    EXPECT_EQ(setting(field::bgImg), "");
    EXPECT_EQ(setting(field::pageImg), link);

    enter("Разместите вашу обложку", link);
    app.tap("Ок");
    EXPECT_TRUE(app.shows("строго 250 х 340"));
}

TEST(ReaderInput, EveryKeystrokeGoesIntoTheLocalVariableOfThatName) {
    AppOnPage app(R"({"id": 2, "text": "Имя", "input_var": "global name"}, {"id": 3, "text": "Дальше"})");
    // The box needs a moment to open after the page has come in.
    app.wait(1s);
    ASSERT_EQ(app.inputs().size(), 1u);
    EXPECT_FALSE(app.showsImage("save.png"));
    EXPECT_FALSE(app.shows("zorna"));

    app.type(" & Ко");
    // The prefix is part of the name here: the text lands in a local variable called "global
    // name", and the global "name" stays unset. Typing continues after the caption, which is the
    // box's starting text.
    EXPECT_EQ(app.m().variables.vars()["global name"], Value("Имя & Ко"));
    EXPECT_TRUE(app.m().variables.global("name").isNil());

    app.tap("Дальше");
    // The box must go with its page, or it would lie over the next one.
    EXPECT_TRUE(app.inputs().empty());
}

TEST(ReaderInput, ATurnKeepsWhatWasTypedInTheBox) {
    AppOnPage app(R"({"id": 2, "text": "Имя", "input_var": "name"})");
    app.wait(1s);
    app.type(" и Ко");
    for (const Orientation orientation : {Orientation::Landscape, Orientation::Portrait}) {
        app.turn(orientation);
        app.wait(3s);
        // Checked after each turn, since a box left over from the previous layout would make two.
        ASSERT_EQ(app.inputs().size(), 1u) << "one box, however it opens";
        EXPECT_EQ(app.inputs().front().text(), "Имя и Ко");
    }
    // Typing on shows that the reopened box is still tied to the variable and puts new text at the
    // end.
    app.type("!");
    EXPECT_EQ(app.m().variables.vars()["name"], Value("Имя и Ко!"));
}

TEST_F(AnswerEditor, EscapeCancelsAsTheCancelIconDoesAndStaysOnThePage) {
    app.edit("Налево");
    app.fillIn(app.box(), "Прямо");
    // On a page without an open editor Escape leads to page 1; here it may only close the box,
    // without asking to save.
    app.press(Key::Escape);
    EXPECT_FALSE(app.box());
    EXPECT_FALSE(app.shows("Сохранить?"));
    EXPECT_EQ(app.m().book.currentPage, 2);
    EXPECT_TRUE(app.shows("Налево"));
    EXPECT_EQ(app.storedCaptions(), (Texts{"Налево", "Направо"}));
}

}  // namespace
}  // namespace moon::test

namespace moon::test {
namespace {

TEST_F(AnswerEditor, TheBoxAndItsRowStayHiddenUnderASideMenuThroughADialog) {
    app.edit("Направо");
    ASSERT_TRUE(app.box().visible());
    EXPECT_TRUE(app.shows("Copy1"));

    // Dragged out from the edge: Tab goes to the box, which lies on top.
    app.m().side_menu.show();
    app.wait(1s);
    EXPECT_FALSE(app.box().visible());
    EXPECT_FALSE(app.shows("Copy1"));
    // Closing a dialog normally brings the box back. With the menu still open it has to stay
    // hidden, together with its row of buttons.
    app.m().dialogs.showMessage({.text = "Вопрос", .answers = {{.text = "Ок"}}});
    app.wait(300ms);
    app.tap("Ок");
    app.wait(500ms);
    EXPECT_FALSE(app.box().visible()) << "the menu still lies over the page";
    EXPECT_FALSE(app.shows("Copy1"));

    // This Escape closes the menu and not the editor, so the box and its row return.
    app.press(Key::Escape);
    EXPECT_TRUE(app.box().visible());
    EXPECT_TRUE(app.shows("Copy1"));
}

}  // namespace
}  // namespace moon::test
