/*
 * Tests the palette, whose buttons write commands into the answer's box. The text of a tap depends
 * on the button, on the answer's present values and on what the box already holds, so it is tested
 * first as a plain function. The screen tests then cover the colour of the buttons, the help shown
 * on a long press and the notice for a module.
 */
#include "presentation/editors/palette/palette.h"

#include <algorithm>

#include "editing.h"
#include "presentation/page/page_screen.h"
#include "script/json.h"

namespace moon::test {
namespace {

const PaletteButton& button(std::string_view label) {
    // The label must be that of a palette button, because the result of the search is dereferenced
    // at once.
    return *std::ranges::find(paletteButtons(), label, &PaletteButton::label);
}

TEST(PaletteTexts, RepeatedTapsGoRoundTheVariantsWithTheAnswersValues) {
    struct Case {
        const char* label;
        const char* answer;
        Texts written;
    };
    // Each variant is filled from a field of its own: with only var_random_from set, "rand om"
    // writes empty templates for its other two variants. A button with one variant, such as "!",
    // writes the same text again.
    const Case cases[] = {
        {"?", "{}", {"? [  ]", "?or [  ]", "?? [  ]", "? [  ]"}},
        {"#", R"({"forget": [[2, 12], 5]})", {"# [[2,12], 5]", "#+ [  ]"}},
        {"rand\nom",
         R"({"var_random_from": ["a", 1.5]})",
         {R"(var random [ "", ])", R"(var random from ["a", 1.5])", R"(var random from weight [ "", ])",
          R"(var random [ "", ])"}},
        {"str set", R"({"var_str_set": ["имя", "\"Кот\"\n"]})", {R"(var str set ["имя", "\"Кот\"\n"])"}},
        {"calculate", "{}", {"calculate", "super calculate", "calculate"}},
        {"!", R"({"id": [2, 5]})", {"![2,5]", "![2,5]"}},
        {"lua_if", "{}", {"function lua_if()\nreturn true\nend"}},
        {"lua_do", R"({"lua_do": "function lua_do() a = 1 end"})", {"function lua_do() a = 1 end"}},
        {"module", R"({"moduleUrl": "http://example.com/m"})", {"luaModuleUpdate http://example.com/m"}},
        {"contentList", "{}", {"contentList[  ]"}},
    };
    Lua lua;
    for (const Case& each : cases) {
        const Answer answer(json::decode2(lua, each.answer).asTable());
        std::string box = "Какой-то текст";
        for (const std::string& expected : each.written) {
            // Each result is the box for the next tap, so the place in the round comes from the
            // text alone. The first box holds no command and so gives the first variant.
            box = nextCommandText(button(each.label), answer, box);
            EXPECT_EQ(box, expected);
        }
    }
}

TEST(PaletteTexts, AllListsEveryCommandThatTakesValues) {
    Lua lua;
    // Only var_set has a value here; var set from has none and is still listed, with empty
    // brackets.
    const std::string text = allCommandsText(Answer(lua.record({{field::var_set, lua.list({"gold", 5})}})));
    EXPECT_TRUE(text.starts_with("var set [\"gold\", 5];\nvar set from [  ];\n")) << text;
    // Pins the length of the list, so this number has to follow when a command is added or
    // dropped.
    EXPECT_EQ(std::ranges::count(text, '\n'), 35);
}

struct Palette : testing::Test {
    Palette() {
        app.becomeAdvanced();
        app.edit("Налево");
    }

    AuthorOnPage app{
        R"({"id": 3, "text": "Налево", "need": 1, "module": true, "lua_do": "function lua_do() end"})"};
};

TEST_F(Palette, ATapWritesIntoTheBoxAndUsedButtonsAreLighter) {
    // The answer has a need, which belongs to "?", and no forget, which belongs to "#".
    EXPECT_EQ(plateOf(app, "?").color(), Color::grey(0.95));
    EXPECT_EQ(plateOf(app, "#").color(), Color::grey(0.8));
    app.tap("?");
    EXPECT_EQ(app.box().text(), "? [1]");
    app.tap("lua_do");
    // The answer does have a lua_do, but being a module it gets this notice in place of the
    // function.
    EXPECT_EQ(app.box().text(), "Модуль можно редактировать только через сервер.");
}

TEST_F(Palette, HoldingAButtonShowsItsHelpAndWritesNothing) {
    const Group content = app.m().page.view().content;
    app.longPress("rand\nom");
    EXPECT_TRUE(app.shows("var random from weight"));
    // The page is moved up out of sight while the help is open, and has to be back at 0 once it is
    // closed.
    EXPECT_LT(content.contentBounds().bottom, 0);

    app.tap("Ок");
    EXPECT_FALSE(app.shows("var random from weight"));
    EXPECT_EQ(content.y(), 0);
    EXPECT_EQ(app.box().text(), "Налево");
}

}  // namespace
}  // namespace moon::test
