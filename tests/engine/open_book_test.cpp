/*
 * Checks how an open book stores, numbers and reuses pages, where an answer leads, how answers
 * give the book its look and pictures, and how long text is cut. A test fills its own TestEngine
 * with pages written as JSON or made by a helper, calls one part of the engine and reads the
 * outcome. Tables are compared as encoded JSON with sorted keys, so the order of fields in the
 * input plays no part.
 */
#include <gmock/gmock.h>

#include "engine/answer_caption.h"
#include "engine/answer_target.h"
#include "engine/break_text.h"
#include "engine/customisation.h"
#include "script/json.h"
#include "support/engine/test_engine.h"

namespace moon::test {
namespace {

using testing::ElementsAre;

TEST(OpenBook, ReusesOnlyAnEmptyPageThatNothingLeadsTo) {
    TestEngine app;
    // Pages 2 and 4 are blank, but page 3 leads to them, once by number and once by the pair [1,
    // 4]. Page 1 is blank too and still not offered, which leaves 5.
    app.setPages(R"([{"id": 1, "text": "", "answers": []}, {"id": 2, "text": "", "answers": []},
                     {"id": 3, "text": "", "answers": [{"id": 2}, {"id": [1, 4]}]},
                     {"id": 4, "text": "", "answers": []}, {"id": 5, "text": "", "answers": []}])");
    EXPECT_EQ(app->book.findEmptyPage(), 5);
    app->book.page(5).setText("занята");
    // With 5 filled no blank page is free, so the search goes past the highest number and gives 6.
    EXPECT_EQ(app->book.findEmptyPage(), 6);
    EXPECT_EQ(json::encode(app->book.page(6).table()), R"({"answers":[],"id":6,"text":""})");
    EXPECT_EQ(app->book.getNewId(), 7);
}

TEST(OpenBook, APageKeepsItsThreeFieldsAndADamagedOneKeepsItsPlace) {
    TestEngine app;
    // The 7 is not a table but still takes second place as a page with only an id, so the page
    // after it gets 3 from its position. The extra page field is dropped; an unknown field inside
    // an answer stays.
    app.setPages(R"([{"id": 1, "text": "a", "extra": 1, "answers": [{"unknown": 2}]}, 7, {"text": "c"}])");
    EXPECT_EQ(json::encode(app->book.pages().table()),
              R"([{"answers":[{"unknown":2}],"id":1,"text":"a"},{"id":2},{"id":3,"text":"c"}])");

    EXPECT_TRUE(app->book.newPage(app.json(R"({"id": 9, "text": "far"})")));
    EXPECT_FALSE(app->book.newPage(app.json(R"({"id": 1e30})")));
    EXPECT_EQ(app->book.maxId(), 9);
}

TEST(OpenBook, AddsCopiesOfAPagesAnswers) {
    TestEngine app;
    app.setPages(R"([{"id": 1, "answers": [{"text": "x"}, {"text": "y"}]}])");
    const Table list = app.json(R"(["a", "b"])").asTable();
    // Only the number 1 names an existing page. Were the text "1" accepted too, x and y would be
    // inserted twice.
    for (const Value& id : Values{0, -1, 2, "1", 1}) app->book.pages().addAnswers(id, list, 1);
    EXPECT_EQ(json::encode(list), R"(["a",{"text":"x"},{"text":"y"},"b"])");
    // Positions start at 1, so this is the inserted x. It must be a separate table, or editing the
    // list would change the page.
    EXPECT_NE(list.get(2).asTable(), app->book.page(1).answer(1).table());
}

TEST(OpenBook, ResolvesWhereAnAnswerLeads) {
    TestEngine app;
    app.setPages(chainOfPages(9));
    // With no thread open, going back steps over the threaded visit [2, 9]: from 6, one step gives
    // 5, two give 3, and a third runs past the start and gives page 1.
    app->history.replace(app.json("[3, [2, 9], 5, 6]").asTable(), {});
    app->book.currentPage = 6;
    // The local and the global "to" differ, which shows which of them go_to has read. A page
    // outside the book, digits held as text and an absent variable fall back to the global
    // safePage, 2.
    app->variables.replaceVars(app.json(R"({"to": 4, "far": 99, "digits": "4"})").asTable());
    app->variables.replaceGlobalVars(app.json(R"({"to": 8, "safePage": 2})").asTable());
    const auto target = [&](std::string_view answer) {
        return targetOf(app.answer(answer), app->book, app->history, app->variables);
    };
    const std::pair<std::string_view, PageRef> cases[] = {
        {R"({"id": [2, 15]})", PageRef::inThread(2, 15)},
        {R"({"id": 7, "go_to": ["to"]})", 4},
        {R"({"go_to": ["global to"]})", 8},
        {R"({"go_to": ["far"]})", 2},
        {R"({"go_to": ["digits"]})", 2},
        {R"({"go_to": ["absent"]})", 2},
        {R"({"id": 7, "onCurrent": true})", 6},
        {R"({"isBack": true})", 5},
        {R"({"isBack": true, "backstepCount": 2})", 3},
        {R"({"isBack": true, "backstepCount": 3})", 1},
    };
    for (const auto& [answer, page] : cases) EXPECT_EQ(target(answer), page) << answer;

    app->book.tab = 2;
    EXPECT_EQ(target(R"({"isBack": true})"), PageRef::inThread(2, 9));
    // An explicit count of 0 differs from no count: it leads to 5, not to the thread's own page.
    EXPECT_EQ(target(R"({"isBack": true, "backstepCount": 0})"), PageRef(5));
}

TEST(Customisation, TakesTheLookFromPageOneAndPicturesFromIncludedPages) {
    TestEngine app;
    app.setPages(R"([
        {"id": 1, "answers": [
            {"system": true, "bgImg": "a.png"}, {"system": true, "bgImg": "b.png"},
            {"calculate": true, "var_set": ["global fullscreen", 1, "global gold", 5],
             "var_str_set": ["global theme", "plain", "global transition", "instant", "global background", "p.jpg"]},
            {"calculate": true, "need": 9, "var_set": ["global blockNightMode", 1]}]},
        {"id": 2, "answers": [{"url": "hidden.png", "need": 9}, {"run": ["next"]}, {"url": "own.png", "text": "t"},
                              {"url": "https://example.com/"}, {"url": "other.png", "allow": ["quests"]}]},
        {"id": 3, "answers": [{"url": "run.png", "allow": ["quests"]}, {"url": "no.png", "var_more": ["x", 0]}]},
        {"id": 4, "answers": [{"url": "auto.png"}]}])");
    const auto customs = [&](PageId page) {
        return getCustomisationOfOpenedBook(page, app->book.pages(), app->variables, app->conditions);
    };
    // Page 2 runs page 3 through "next", and "autorun after" adds page 4 at the end, hence the
    // order run, own, auto. The allow list keeps other.png off page 2 but does not stop run.png on
    // the page that is run.
    app->variables.replaceVars(app.json(R"({"next": 3, "autorun after": 4})").asTable());
    EXPECT_THAT(customs(2).showImage,
                ElementsAre(PageImage{"run.png"}, PageImage{"own.png", "t"}, PageImage{"auto.png"}));
    EXPECT_TRUE(app->variables.globalVars().empty());

    // The later of the two system answers wins. Asking about page 1 also writes global variables,
    // unlike asking about page 2; gold and theme are left out, and blockNightMode fails its need.
    EXPECT_EQ(customs(1).bgImg, "b.png");
    EXPECT_EQ(json::encode(app->variables.globalVars()),
              R"({"background":"p.jpg","fullscreen":1,"transition":"instant"})");

    app->book.setBgImgOfOpenedBook("");
    app->book.setPageImgOfOpenedBook("sheet.png");
    EXPECT_EQ(customs(1).bgImg, std::nullopt);
    EXPECT_EQ(customs(1).pageImg, "sheet.png");
}

TEST(OpenBook, NoValueInAnyFieldCrashesTheEngine) {
    constexpr Field kFields[] = {field::id,
                                 field::text,
                                 field::go_to,
                                 field::backstepCount,
                                 field::url,
                                 field::need,
                                 field::allow,
                                 field::var_equal,
                                 field::var_less,
                                 field::forget,
                                 field::var_pointer_get,
                                 field::var_pointer_put,
                                 field::var_set,
                                 field::var_set_from,
                                 field::var_str_set,
                                 field::var_str_copy,
                                 field::var_random,
                                 field::var_random_from,
                                 field::var_random_from_weight,
                                 field::var_mult,
                                 field::var_div,
                                 field::var_concat,
                                 field::var_max,
                                 field::addToHistory,
                                 field::var_show,
                                 field::var_showtime,
                                 field::run,
                                 field::room,
                                 field::widget,
                                 field::initSounds,
                                 field::answerImage,
                                 field::bgImg};
    TestEngine app({.edition = Edition::multiBook()});
    // Written in Lua because JSON has no NaN, infinity or function. 2^63 is one more than a signed
    // 64-bit integer can hold, and -2^31 is the lowest 32-bit one.
    const Table oddities =
        app.evaluate("{true, 0/0, 1/0, -2^31, 2^63, 0.5, '', 'x', print, {}, {{}}}").asTable();
    for (const Value& odd : oddities) {
        Lua& lua = app.core().lua;
        for (const Value& value : Values{odd, lua.list({odd, odd, odd}), lua.list({"x", odd, odd})}) {
            app.setPages(chainOfPages(2));
            app->book.page(2).table().set(field::answers, value);
            app->book.page(2).table().set(field::text, value);
            app->variables.set("x", value);
            for (const sysvar::Name name : sysvar::allSystemGlobalVars) app->variables.setGlobal(name, value);
            const Answer answer = app.answer(R"({"calculate": true})");
            app->book.page(1).editAnswers().append(answer.table());
            // The answer is not reset between rounds, so fields pile up and the last round runs
            // with the whole of kFields set at once.
            for (const Field field : kFields) {
                answer.set(field, value);
                app->conditions.checkAllConditions(answer);
                app->operators.calculateVars(answer);
            }
            addVarShowText(answer, app->variables, app.core().Rus);
            app.visit(targetOf(answer, app->book, app->history, app->variables));
            app.visit(1);
            app->check.lookForMissing();
            app->downloads.checkLoadingPicturesOrSounds(ContentKind::Images);
            EXPECT_TRUE(app->check.prepareAnnotation());
            EXPECT_GE(app->book.findEmptyPage(), 2);
            // Clears the history and variables of this round before the next value is tried.
            app->progress.restart(Restart::PlayThrough);
        }
    }
}

TEST(BreakText, CutsPastTheMiddleAndAlwaysMakesProgress) {
    // Cuts are byte offsets. The first text has 9 bytes and its middle at 4; the line break at 6
    // is preferred to the nearer space, so the cut is 7. Cutting after the final break of
    // "abcdef\n" would leave nothing for the second part, so the middle, 3, is used. Five я take
    // 10 bytes and 5 falls inside a letter, so the cut moves back to 4. A single character cannot
    // be cut.
    const std::pair<std::string_view, std::optional<std::size_t>> cases[] = {
        {"a\nbc d\nef", 7}, {"abc de fg", 4}, {"abcdef\n", 3}, {"abcde ", 3},
        {"яяяяя", 4},       {"яя", 2},        {"я", {}},       {"\n", {}},
    };
    for (const auto& [text, cut] : cases) EXPECT_EQ(breakPoint(text), cut) << text;

    TestEngine app;
    std::string text;
    for (int line = 0; line < 500; ++line) text += "Строка " + std::to_string(line) + "\n";
    const Group parent = Group::create(app.root());
    std::vector<Text> pieces{Text::create(parent, {.text = text, .width = 600, .fontSize = 24})};
    breakText(pieces, 600, parent, app.core().screen);

    std::string joined;
    for (const Text& piece : pieces) {
        EXPECT_LE(piece.height(), 2 * app.core().screen.sh);
        joined += piece.text();
    }
    EXPECT_EQ(joined, text);
    // Equal counts show that no text object replaced during the cutting is left behind in the
    // group.
    EXPECT_EQ(parent.childCount(), pieces.size());
}

}  // namespace
}  // namespace moon::test
