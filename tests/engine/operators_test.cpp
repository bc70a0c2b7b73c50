/*
 * Checks what the operator fields of an answer do to local and global variables, to the visit
 * history and to the menu and thread, and how captions show variables. Most tests hand
 * calculateVars an answer written as JSON and then read the state it left. Operators run in an
 * order of their own, not the order written, and later ones see the results of earlier ones; the
 * script comes last.
 */
#include <gmock/gmock.h>

#include <set>

#include "engine/answer_caption.h"
#include "script/json.h"
#include "script/numbers.h"
#include "support/engine/test_engine.h"

namespace moon::test {
namespace {

using testing::ElementsAre;

TEST(Operators, RoundToAThousandth) {
    // Halves go away from zero, for negative numbers too. 0.00049 gives 0.001, as if it were first
    // rounded to 0.0005. A tiny negative number becomes 0 without a minus sign, and 1e308 must
    // come through although a thousand times it would overflow.
    const std::pair<double, std::string_view> cases[] = {
        {1.2344, "1.234"},   {1.2345, "1.235"},
        {0.00049, "0.001"},  {2.00045, "2.001"},
        {10.0 / 3, "3.333"}, {1.00000001, "1.00000001"},
        {0.1 + 0.2, "0.3"},  {0.0029999999999999996, "0.003"},
        {-1.2345, "-1.235"}, {-0.0002, "0"},
        {1e300, "1e+300"},   {1e308, "1e+308"},
    };
    for (const auto& [number, text] : cases) EXPECT_EQ(numberToText(roundToThousandth(number)), text);
}

TEST(Operators, ChangeVariables) {
    struct Case {
        std::string_view before;
        std::string_view answer;
        std::string_view after;
    };
    // In the first row x becomes 1, then 10, then 12: multiplication goes before addition although
    // it is written after it. Division rounds down, so -7 by 2 gives -4, and a zero divisor turns
    // 2.5 into 2. A name used as a value is read as a variable; the text "4" counts as 4 and
    // "word" as 0. var_max is an upper limit and var_min a lower one.
    const Case cases[] = {
        {"{}", R"({"var_set": ["x", 1], "var_add": ["x", 2], "var_mult": ["x", 10]})", R"({"x":12})"},
        {R"({"x":7})", R"({"var_sub": ["x", 1], "var_div": ["x", 2], "var_min": ["x", 3]})", R"({"x":3})"},
        {"{}", R"({"var_add": ["x", 1, "x", 1, "y", 0, 5, 1]})", R"({"5":1,"x":2,"y":0})"},
        {R"({"x":1})", R"({"var_add": ["x", 0.0005]})", R"({"x":1.001})"},
        {R"({"x":"4","y":"word"})", R"({"var_add": ["x", "x", "y", 1]})", R"({"x":8,"y":1})"},
        {R"({"x":3})", R"({"var_mult": ["x"]})", R"({"x":0})"},
        {R"({"x":-7,"y":2.5,"zero":0})", R"({"var_div": ["x", 2, "y", "zero"]})",
         R"({"x":-4,"y":2,"zero":0})"},
        {R"({"t":"a","z":1})", R"({"var_set": ["x", "t", "y", 1.2344, "z"]})",
         R"({"t":"a","x":"a","y":1.234})"},
        {R"({"x":1})", R"({"var_str_set": ["x", 2, "y", "x"]})", R"({"x":1,"y":"x"})"},
        {R"({"s":3})", R"({"var_str_copy": ["x", "s", "y", "absent", "z", 1]})", R"({"s":3,"x":3,"y":""})"},
        {R"({"y":5})", R"({"var_concat": ["x", "y", "z", 1]})", R"({"x":"5","y":5,"z":""})"},
        {R"({"x":12,"z":"t"})", R"({"var_max": ["x", 10, "y", 10, "z", 1, "w"]})",
         R"({"x":10,"y":0,"z":"t"})"},
        {R"({"p":"hp","hp":4,"q":1})", R"({"var_pointer_get": ["t", "p", "u", "q"]})",
         R"({"hp":4,"p":"hp","q":1,"t":4})"},
        {R"({"p":"hp","s":4})", R"({"var_pointer_put": ["p", "s", "s", "p"]})", R"({"hp":4,"p":"hp","s":4})"},
        {R"({"a":"nil","c":3})", R"({"var_random_from": ["x", "a", "a", "c"]})",
         R"({"a":"nil","c":3,"x":3})"},
        {R"({"a":"nil"})", R"({"var_random_from": ["x", "a", "a"]})", R"({"a":"nil"})"},
        {R"({"a":"nil"})", R"({"var_random_from_weight": ["x", "a", 9, 1, 0.9, 2, 1, 3, -5]})",
         R"({"a":"nil","x":2})"},
        {R"({"x":1})", R"({"var_random_from_weight": ["x", 5, 0, 6, "absent"]})", R"({"x":1})"},
        {R"({"x":1})", R"({"var_add": "x", "var_set": 3, "var_str_add": ["x", "y"]})", R"({"x":1})"},
    };
    // The random rows can end in only one way, so they need no seed. Choices whose variable holds
    // "nil" are left out, as are the weights 0.9, 0 and -5; when nothing remains, x is not
    // written.
    TestEngine app;
    for (const auto& [before, answer, after] : cases) {
        app->variables.replaceVars(app.json(before).asTable());
        app->operators.calculateVars(app.answer(answer));
        const Value expected = app.json(after);
        // The loop below looks only at expected names, so without this count a variable created by
        // mistake would go unnoticed.
        EXPECT_EQ(app->variables.vars().entries().size(), expected.asTable().entries().size()) << answer;
        for (const auto& [name, value] : expected.asTable().entries()) {
            EXPECT_EQ(definitelyNumber(app->variables.vars().get(name)), value) << answer << " " << name;
        }
    }
}

TEST(Operators, ReachGlobalVariablesAndOtherBooks) {
    TestEngine app(
        {.documents = {{"story7vars", R"({"gold": 1.2344})"}, {"story7globalVars", R"({"gold": 9})"}}});
    app->variables.replaceGlobalVars(app.json(R"({"hp": 3, "gone": 1})").asTable());
    app->variables.set("p", "global hp");
    // var_set_from reads triples of book, source and target. Book 7 gives a rounded 1.234 and its
    // global 9, book 8 has nothing stored and gives 0, and the incomplete last triple is ignored.
    // A number given to var_str_set removes the global variable.
    app->operators.calculateVars(app.answer(R"({
        "var_pointer_get": ["global copy", "p"], "var_str_set": ["global gone", 5],
        "var_set_from": [7, "gold", "global a", "7", "global gold", "global b", 8, "gold", "global c", 7, "gold"]})"));
    EXPECT_EQ(json::encode(app->variables.globalVars()), R"({"a":1.234,"b":9,"c":0,"copy":3,"hp":3})");
}

TEST(Operators, DrawWithinBoundsAndByWeight) {
    TestEngine app;
    app.platform().random.seed(1);
    // The bounds are given in reverse and both can be drawn. Weights 1 and 3 make y equal 2 in
    // about three quarters of the draws, 750 of 1000.
    const Answer answer =
        app.answer(R"({"var_random": ["x", 3, -1], "var_random_from_weight": ["y", 1, 1, 2, 3]})");
    std::set<int> drawn;
    int heavy = 0;
    for (int draw = 0; draw < 1000; ++draw) {
        app->operators.calculateVars(answer);
        drawn.insert(app->variables.get("x").asInt().value());
        heavy += app->variables.get("y") == Value(2);
    }
    EXPECT_THAT(drawn, ElementsAre(-1, 0, 1, 2, 3));
    EXPECT_NEAR(heavy, 750, 50);
}

TEST(Operators, ARoomsSeedGivesEveryReaderTheSameDraws) {
    TestEngine app;
    const Answer answer = app.answer(R"({"room": [60, 0], "var_random": ["x", 1, 1e9]})");
    const auto draw = [&](const Value& seed) {
        answer.list(field::room).set(field::seed, seed);
        app->operators.calculateVars(answer);
        return app->variables.get("x");
    };
    // Drawing without a seed in between shows that 42 restarts the sequence and does not merely
    // continue it.
    const Value first = draw(42);
    EXPECT_NE(draw(Value()), first);
    EXPECT_EQ(draw(42), first);
}

TEST(Operators, JoiningATextToItselfCannotUseUpMemory) {
    TestEngine app;
    app->variables.set("x", "abc");
    const Answer answer = app.answer(R"({"var_concat": ["x", "x"]})");
    // Unlimited, 40 doublings of three bytes would need over three trillion bytes.
    for (int doubling = 0; doubling < 40; ++doubling) app->operators.calculateVars(answer);
    EXPECT_LT(app->variables.get("x").textForm().size(), 10'000'000u);
}

TEST(Operators, ForgetAndAddVisits) {
    TestEngine app;
    const auto apply = [&](std::string_view answer) {
        app->operators.calculateVars(app.answer(answer));
        return json::encode(app->history.pagesStack()) + json::encode(app->history.assocPagesStack());
    };
    EXPECT_EQ(apply(R"({"addToHistory": [1, 2, 2, [2, 12], 12, "cave"]})"),
              R"([1,2,2,[2,12],12,"cave"]{"1":true,"12":true,"12_2":true,"2":true,"cave":true})");
    // Three points for each page number met for the first time: 1, 2, 12 and "cave". The threaded
    // [2, 12] and the plain 12 count once.
    EXPECT_EQ(app.core().profile.delayExp(), 3 * 4);
    EXPECT_EQ(app.above.count("logEvent story1001 12"), 1);
    EXPECT_EQ(apply(R"({"forget": [[2, 12], "cave"]})"), R"([1,2,2,12]{"1":true,"12":true,"2":true})");
    // Forgetting comes before adding, so 12 is removed and then recorded anew.
    EXPECT_EQ(apply(R"({"forget": [2, 12], "addToHistory": 12})"), R"([1,12]{"1":true,"12":true})");
}

TEST(Operators, TheScriptRunsLastAndDecidesTheMenuAndTheThread) {
    TestEngine app;
    // The script can read x as 2 only because var_set has already run.
    app->operators.calculateVars(
        app.answer(R"({"var_set": ["x", 2], "lua_do": "function lua_do() g.tab = x g.side_menu = 9 end"})"));
    EXPECT_EQ(app->book.tab, 2);
    EXPECT_EQ(app.above.count("drawRightSideMenu 9"), 1);
}

TEST(Captions, ShowVariables) {
    TestEngine app;
    app->variables.replaceVars(
        app.json(R"({"gold": 12, "cap": 50, "a": 135, "b": 45, "c": -75, "d": -120})").asTable());
    // A limit is shown only beside a shown variable, and may itself be a variable: "cap" gives 50.
    // Absent ones count as 0. Times are in minutes, so 135 is 2 hours 15; below an hour the hours
    // are left out, and a negative time carries the minus on both parts.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {R"({"var_max": ["gold", 1]})", ""},
        {R"({"var_show": ["gold", "монет"], "var_max": ["gold", 100]})", " 12 монет/100"},
        {R"({"var_show": ["absent"], "var_max": ["x", "cap", "y"]})", " 0/50/0"},
        {R"({"var_show": ["gold"], "var_max": ["gold", 100], "no_max": true})", " 12"},
        {R"({"var_showtime": ["a"]})", " 2 час 15 мин"},
        {R"({"var_show": ["gold"], "var_showtime": ["b"]})", " 12 45 мин"},
        {R"({"var_showtime": ["c"]})", " -1 час -15 мин"},
        {R"({"var_showtime": ["d"]})", " -2 час 0 мин"},
        {R"({"var_showtime": ["absent"]})", " 0 мин"},
    };
    for (const auto& [answer, suffix] : cases) {
        EXPECT_EQ(addVarShowText(app.answer(answer), app->variables, app.core().Rus), suffix) << answer;
    }
    EXPECT_EQ(getLuaText(app.answer(R"({"lua_text": "function lua_text() return gold end"})"), app->sandbox),
              "12");
}

}  // namespace
}  // namespace moon::test
