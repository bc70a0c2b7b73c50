/*
 * Checks when an answer is offered to the reader. Each test sets up a TestEngine with a visit
 * history, variables or an edition, then passes answers written as JSON through
 * checkAllConditions, mostly in tables run by expectCases. The rows of a table share one engine,
 * so a row that changed its state would affect the rows after it. Two tests cover what the check
 * itself changes: variables set by a Lua predicate, and an author's book.
 */
#include <gtest/gtest.h>

#include "support/engine/test_engine.h"

namespace moon::test {
namespace {

struct Case {
    std::string_view answer;
    bool offered;
};

// The JSON is added to the failure message because the reported source line is the same for each
// row.
void expectCases(TestEngine& app, std::initializer_list<Case> cases) {
    for (const auto& [answer, offered] : cases) {
        EXPECT_EQ(app->conditions.checkAllConditions(app.answer(answer)), offered) << answer;
    }
}

TEST(Conditions, TestVisitedPages) {
    TestEngine app;
    app->history.replace({}, app.json(R"({"5": true, "12_2": true})").asTable());
    app.core().profile.totalPagesStack.set(app.json(R"({"5": true, "9": true, "12": true})"));
    // This run has visited page 5 and thread 2 of page 12, so [2, 12] finds the key 12_2 while
    // plain 12 fails. A minus asks that the page was not visited. With need_ever the lookup goes
    // to totalPagesStack, where [3, 12] passes on page 12 alone. An empty list passes when every
    // entry must hold and fails when one is enough. The text "5" spoils its list, although the
    // number 5 beside it would do.
    expectCases(app, {
                         {R"({})", true},
                         {R"({"need": 5})", true},
                         {R"({"need": 7})", false},
                         {R"({"need": [5, -7]})", true},
                         {R"({"need": [5, -5]})", false},
                         {R"({"need": [5, 7]})", false},
                         {R"({"need": [5, 7], "need_sometimes": true})", true},
                         {R"({"need": [6, -7], "need_sometimes": true})", true},
                         {R"({"need": [6, -5], "need_sometimes": true})", false},
                         {R"({"need": [[2, 12]]})", true},
                         {R"({"need": [[3, 12]]})", false},
                         {R"({"need": [[2, -12]]})", false},
                         {R"({"need": 12})", false},
                         {R"({"need": [[3, 12], 9], "need_ever": true})", true},
                         {R"({"need": -9, "need_ever": true})", false},
                         {R"({"need": 0})", true},
                         {R"({"need": [7, 0], "need_sometimes": true})", true},
                         {R"({"need": []})", true},
                         {R"({"need": [], "need_sometimes": true})", false},
                         {R"({"need": [5, "5"], "need_sometimes": true})", false},
                     });
}

TEST(Conditions, CompareVariables) {
    TestEngine app;
    app->variables.replaceVars(
        app.json(R"({"n": 5, "digits": "5", "a": "apple", "b": "berry", "near": 0.30000000000000004,
                     "off": false, "on": true, "Global n": 1, "7": 7})")
            .asTable());
    app->variables.setGlobal("n", 9);
    // Names and values alternate, and one failed pair fails the list: global n is 9, so the second
    // row is refused. A missing variable equals 0 or false. Numbers compare with a tolerance, so
    // near equals 0.3 and is not more than it. Text does not equal a number and has no order
    // against one: "5" is neither more than 3 nor less than 9.
    expectCases(app, {
                         {R"({"var_equal": ["n", 5, "global n", 9, "Global n", 1, 7, 7]})", true},
                         {R"({"var_equal": ["n", 5, "global n", 5]})", false},
                         {R"({"var_equal": ["absent", "off"]})", true},
                         {R"({"var_equal": ["global a", 0]})", true},
                         {R"({"var_equal": ["digits", 5]})", false},
                         {R"({"var_equal": ["near", 0.3]})", true},
                         {R"({"var_equal": ["on", true]})", true},
                         {R"({"var_equal": ["n"]})", true},
                         {R"({"var_not": ["digits", "n"]})", true},
                         {R"({"var_not": ["n", 5]})", false},
                         {R"({"var_need": ["n", 5], "var_no_more": ["n", 5]})", true},
                         {R"({"var_need": ["n", 6]})", false},
                         {R"({"var_no_more": ["n", 4]})", false},
                         {R"({"var_more": ["global n", "n"], "var_less": ["n", "global n"]})", true},
                         {R"({"var_more": ["near", 0.3]})", false},
                         {R"({"var_less": ["n", 5]})", false},
                         {R"({"var_need": ["b", "a"]})", true},
                         {R"({"var_need": ["a", "b"]})", false},
                         {R"({"var_more": ["digits", 3]})", false},
                         {R"({"var_less": ["digits", 9]})", false},
                         {R"({"var_need": ["n", true]})", false},
                         {R"({"var_equal": "n", "var_str_equal": ["a", "b"]})", true},
                     });
}

TEST(Conditions, ThePredicateAlwaysRunsAndTheLaterTestsSeeItsChanges) {
    TestEngine app;
    const auto offered = [&](std::string_view fields, std::string_view body) {
        const Answer answer = app.answer(fields);
        answer.set(field::lua_if, "function lua_if() " + std::string(body) + " end");
        return app->conditions.checkAllConditions(answer);
    };
    // x is still missing, and so equal to 0, when var_equal is tested; the predicate then sets it
    // to 1, which var_more sees.
    EXPECT_TRUE(offered(R"({"var_equal": ["x", 0], "var_more": ["x", 0]})", "x = 1 return true"));
    // need 7 already refuses this answer, yet x goes from 1 to 2, which shows that the predicate
    // ran.
    EXPECT_FALSE(offered(R"({"need": 7, "var_equal": ["x", 0]})", "x = x + 1 return true"));
    EXPECT_EQ(app->variables.get("x"), Value(2));
    EXPECT_FALSE(offered("{}", ""));

    app.becomeAuthor();
    EXPECT_TRUE(offered("{}", "return false"));
}

TEST(Conditions, AnAuthorsEmptyNeedIsRemovedFromTheBook) {
    TestEngine app;
    app.setPages(R"([{"id": 1, "answers": [{"need": [], "need_sometimes": true}, {"need": [4]}]}])");
    app.becomeAuthor();
    const Page page = app->book.page(1);
    // The check is given a copy, but the field must disappear from the answer in the book itself.
    // The second answer shows that a filled need stays.
    EXPECT_TRUE(app->conditions.checkAllConditions(page.answer(1).copy()));
    EXPECT_FALSE(page.answer(1).has(field::need));
    EXPECT_TRUE(page.answer(2).has(field::need));
}

TEST(Conditions, FilterByEdition) {
    const auto expectSingle = [](TestEngine& app, bool single) {
        expectCases(app, {{R"({"allow": ["single"]})", single},
                          {R"({"allow": ["quests"]})", !single},
                          {R"({"allow": ["other"]})", true}});
    };
    {
        TestEngine single;
        expectSingle(single, true);
    }
    TestEngine library({.edition = Edition::multiBook()});
    expectSingle(library, false);
    // Opening a monetized quest makes the library edition filter like a single one. The set must
    // hold at least one book, as begin() is dereferenced.
    library->stories.openBook(*library.core().settings.monetizedQuests.begin());
    expectSingle(library, true);
}

}  // namespace
}  // namespace moon::test
