/*
 * Loads the answers of page 2 into a list without drawing them, and checks which answers are
 * listed and what loading does to variables, timers, sounds and widgets. LoadedPage keeps one
 * engine for its whole life but starts a fresh list on every load, so a second load shows what the
 * first left behind in the variables.
 */
#include "presentation/answers/list/page_load.h"
#include "answer_books.h"
#include "presentation/answers/list/answer_walk.h"
#include "support/engine/test_engine.h"

namespace moon::test {
namespace {

/// Loads page 2 of a book, without drawing it.
struct LoadedPage {
    LoadedPage(std::string_view answers, std::string_view more = {}) {
        test.setPages(bookWith(answers, more));
    }

    Texts load(const ShowPageOptions& options = {}) {
        // A new list each time, so captions and merged text of an earlier load cannot leak in; the
        // engine's variables do carry over.
        list = AnswerList(test.core().lua);
        content = loadPageAnswers(test.engine(), 2, options, list);
        Texts texts;
        for (const AnswerListEntry& entry : list.entries) texts.push_back(entry.answer.text());
        return texts;
    }
    Value operator[](std::string_view name) const { return test->variables.get(name); }

    // Must stay above the list, whose initializer uses this engine's Lua state.
    TestEngine test;
    AnswerList list{test.core().lua};
    PageContent content;
};

// Takes the answers as bare comma-separated objects and adds the brackets itself.
std::string page(int id, std::string_view answers) {
    return R"({"id": )" + std::to_string(id) + R"(, "text": "Текст", "answers": [)" + std::string(answers) +
           "]}";
}

TEST(PageLoad, AutorunPagesOfTheThreadSurroundThePagesOwnAnswers) {
    LoadedPage loaded(R"({"text": "own"})", page(4, R"({"text": "a"})") + "," + page(5, R"({"text": "b"})") +
                                                "," + page(6, R"({"text": "c"})"));
    Variables& variables = loaded.test->variables;
    // The order is local, global, own, global after, local after: pages 4 and 5 give "a" and "b",
    // then "own", then 6 and 4 give "c" and "a".
    variables.set("autorun", 4);
    variables.set("global autorun", 5);
    variables.set("global autorun after", 6);
    variables.set("autorun after", 4);
    variables.set("autorun_2", 6);
    variables.set("autorun after_2", "5");
    EXPECT_EQ(loaded.load(), (Texts{"a", "b", "own", "c", "a"}));
    // Tab 2 reads the names ending in _2 and none of the plain or global ones. The text "5" is not
    // taken for a page number, so nothing follows "own".
    loaded.test->book.tab = 2;
    EXPECT_EQ(loaded.load(), (Texts{"c", "own"}));
}

TEST(PageLoad, IncludedAnswersFollowTheirRunAndActLikeThePagesOwn) {
    LoadedPage loaded(
        R"({"text": "never", "run": [4], "var_more": ["x", 0]}, {"text": "run", "run": [4]},
                         {"text": "again", "run": [5]}, {"text": "unset", "run": ["nothing"]})",
        page(
            4,
            R"({"text": "set", "calculate": true, "var_set": ["next", 5]}, {"text": "deeper", "run": ["next"]})") +
            "," + page(5, R"({"text": "loop", "run": [2]}, {"text": "self", "run": [5]})"));
    // "never" is listed, but its failed condition stops its run. "set" stores 5 in next, which
    // "deeper" then follows to page 5. A page that is still being included is not entered again,
    // which ends "loop" and "self", yet "again" may include page 5 a second time.
    EXPECT_EQ(loaded.load(),
              (Texts{"never", "run", "set", "deeper", "loop", "self", "again", "loop", "self", "unset"}));
}

TEST(PageLoad, InclusionsThatMultiplyStopAtTheLimit) {
    std::string doubling = page(4, R"({"run": [5]}, {"run": [5]})");
    // Each page includes the next one twice, so 36 pages would double the list 36 times without a
    // limit.
    for (int id = 5; id < 40; ++id) {
        const std::string run = R"({"run": [)" + std::to_string(id + 1) + "]}";
        doubling += "," + page(id, run + "," + run);
    }
    LoadedPage loaded(R"({"run": [4]}, {"text": "last"})", doubling);
    const Texts listed = loaded.load();
    EXPECT_EQ(listed.size(), AnswerWalk::kMaxEntries);
    // The page's own last answer still gets its place after the inclusions have hit the limit.
    EXPECT_EQ(listed.back(), "last");
}

// The answers depend on each other: the first merged text shows plain, which the third answer
// raises, and the second is hidden once super has reached 1.
constexpr std::string_view kEffects = R"(
    {"merge": true, "text": " Золота:", "var_show": ["plain"], "var_add": ["merged", 1]},
    {"merge": true, "text": "скрыто", "var_less": ["super", 1]},
    {"calculate": true, "var_add": ["plain", 1], "contentList": ["http://example.com/a.png"]},
    {"super_calculate": true, "var_add": ["super", 1], "lua_if": "function lua_if() return true end"},
    {"timer": ["own", 5], "launchtimer": ["other", 5], "initSounds": ["bell", "http://example.com/b.ogg"], "need": [9]},
    {"widget_show": ["hp", "health", "bare", "x", "unknown", "y"]},
    {"widget": ["hp", "http://example.com/heart.png", "Жизнь", "bare", "png", "Пусто"]})";

TEST(PageLoad, MergedTextsSeeAllCalculationsAndOnlySuperCalculationsIgnoreNoCalc) {
    LoadedPage loaded(kEffects);
    loaded.load();
    // With noCalc, plain and merged stay at 1 while super rises to 2. The list of files is still
    // collected.
    loaded.load({.noCalc = true});
    EXPECT_EQ(loaded.list.mergedText, " Золота: 1");
    EXPECT_EQ(loaded["plain"], Value(1));
    EXPECT_EQ(loaded["merged"], Value(1));
    EXPECT_EQ(loaded["super"], Value(2));
    EXPECT_EQ(loaded.content.contentList, " http://example.com/a.png");
}

TEST(PageLoad, DeclarationsNeedNoConditionsAndLeaveTheBookAsItWas) {
    LoadedPage loaded(kEffects);
    loaded.load();
    // The answer holding the timer also needs page 9, which was not visited; its timer and sound
    // are registered all the same, while launchtimer waits.
    EXPECT_EQ(loaded.test->answerTimers.find("own"), TimerState{.duration = 5});
    EXPECT_FALSE(loaded.test->answerTimers.find("other"));
    EXPECT_EQ(loaded.test.document("story1001soundsData"), R"({"bell":"http://example.com/b.ogg"})");
    EXPECT_EQ(loaded.test.document("RFLC"), "1");
    // The list holds a copy, so changes made to it do not reach the book. Entries count from 0,
    // answers from 1.
    EXPECT_NE(loaded.list.entries[0].answer.table(), loaded.test->book.page(2).answer(1).table());
}

TEST(PageLoad, InAuthorModeOnlyWidgetsAct) {
    LoadedPage loaded(std::string(kEffects) + R"(, {"run": [3]})");
    loaded.test.becomeAuthor();
    // Seven answers plus the run, which is listed as it stands and not expanded.
    EXPECT_EQ(loaded.load().size(), 8u);
    EXPECT_TRUE(loaded.test->variables.vars().empty());
    EXPECT_FALSE(loaded.test->answerTimers.find("own"));
    EXPECT_EQ(loaded.test.document("RFLC"), "0");

    // Only hp passes: bare has no web link and unknown is not declared. The request stands before
    // the declaration, so the two are matched whatever their order.
    ASSERT_EQ(loaded.list.widgets.size(), 1u);
    const auto& [id, name, link, caption] = loaded.list.widgets[0];
    EXPECT_EQ((Texts{id, name, link, caption}),
              (Texts{"hp", "health", "http://example.com/heart.png", "Жизнь"}));
}

}  // namespace
}  // namespace moon::test
