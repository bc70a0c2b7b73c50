/*
 * Checks what text saved from an answer's editor does to that answer: a command sets a field,
 * plain text replaces the caption, and one text may hold several of both. The tests go in through
 * the pencil beside a caption, leave by the save or the apply icon, and judge by the box, the
 * screen and the JSON of the stored answer.
 */
#include "editing.h"
#include "script/json.h"

namespace moon::test {
namespace {

struct CommandEditing : testing::Test {
    AuthorOnPage app{R"({"id": 3, "text": "Налево", "instant": true}, {"id": 3, "text": "Направо"})"};
};

TEST_F(CommandEditing, ACommandChangesItsFieldAndLeavesTheCaption) {
    app.edit("Направо");
    app.save("# [[2,12]]");
    EXPECT_FALSE(app.box());

    app.reopen();
    EXPECT_EQ(app.stored(2, field::forget), "[[2,12]]");
    EXPECT_EQ(app.storedCaptions(), (Texts{"Налево", "Направо"}));
}

TEST_F(CommandEditing, ABatchSetsFlagsAndAsksNothing) {
    app.edit("Налево");
    // The second piece is empty, so a lone semicolon must neither raise an alert nor stop the
    // pieces after it.
    app.save("instant;\n;\nvar set [\"gold\", 5];\nПрямо;");
    EXPECT_FALSE(app.alert());
    EXPECT_FALSE(app.box());
    EXPECT_EQ(app.stored(1, field::instant), "true");
    EXPECT_EQ(app.stored(1, field::var_set), R"(["gold",5])");
    EXPECT_TRUE(app.shows("Прямо"));
}

TEST_F(CommandEditing, ApplyKeepsTheEditorOpenAndThePaletteFollows) {
    app.becomeAdvanced();
    app.edit("Направо");
    app.tap("merge");
    app.tapImage("save2.png");
    EXPECT_TRUE(app.shows("Изменения применены без перезагрузки"));
    EXPECT_EQ(app.box().text(), "merge");
    EXPECT_EQ(plateOf(app, "merge").color(), Color::grey(0.95));
}

TEST_F(CommandEditing, ApplyShowsThePageAgainOnceAnswersHaveMoved) {
    app.becomeAdvanced();
    app.edit("Направо");
    app.fillIn(app.box(), "up");
    app.tapImage("save2.png");
    EXPECT_FALSE(app.box());

    // "Налево" now stands second, so its pencil has to open answer 2; a stale position would
    // rename "Направо".
    app.edit("Налево");
    app.save("Назад");
    EXPECT_EQ(app.storedCaptions(), (Texts{"Направо", "Назад"}));
}

TEST(PaletteRoundTrip, SavingAllUnchangedLeavesTheAnswerAsItWas) {
    // The last strings hold a quote, a bracket, a semicolon and a line break, which are also the
    // marks that commands are written with.
    AuthorOnPage app(R"({"id": 3, "text": "Налево", "var_add": ["a", 0.1], "bg_color": [1, 0.5, 0],
        "var_str_set": ["имя", "\"Кот\" ];\n\\ & +"], "var_random_from": ["a", [1, [2]], true]})");
    app.m().variables.setGlobal(sysvar::defaultBgAnswerImage, "http://127.0.0.1:1/plate.png");
    redraw(app);
    // Taken after the default picture is set and drawn, so a save that copied that default into
    // the answer would show up as a difference.
    const std::string before = json::encode2(app.page().answer(1).table());

    app.becomeAdvanced();
    app.edit("Налево");
    app.tap("all");
    app.tapImage("save.png");
    EXPECT_FALSE(app.box());
    EXPECT_EQ(json::encode2(app.page().answer(1).table()), before);
}

}  // namespace
}  // namespace moon::test
