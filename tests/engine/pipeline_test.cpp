/*
 * Follows page changes from the request to the landing: what is recorded, saved and drawn, and
 * which request goes next when several overlap. Most tests use a book made by chainOfPages(20),
 * ask the pipeline for pages and move time on with wait, so the moments at which a change draws,
 * lands and lets go of the old view can be checked to the millisecond. Requests made during a
 * change wait for it. The rest covers restarts, restoring a saved slot and stopping the music.
 */
#include <gmock/gmock.h>

#include "script/json.h"
#include "support/engine/test_engine.h"

namespace moon::test {
namespace {

using testing::ElementsAre;

class Reading : public testing::Test {
protected:
    Reading() { app.setPages(chainOfPages(20)); }

    std::string history() const { return json::encode(app->history.pagesStack()); }
    // Needs at least one draw to have happened, since it takes the last element.
    const PageDrawArgs& lastDraw() const { return app.above.draws.back(); }

    TestEngine app;
};

TEST_F(Reading, RecordsVisitsAndFindsThemAgainAfterARestart) {
    app->variables.set("gold", 3);
    app->answerTimers.set("door", {.duration = 60, .isActive = true, .startTime = 100});
    app->sounds.soundsData["sea"] = "https://example.com/sea.ogg";
    app->sounds.saveSoundsData();
    // Showing 7 twice in a row records it once, while coming back to it after 8 records it again.
    // Page 1 is missing from the saved list but stays in both sets. Four different pages at 3
    // points give 12.
    for (const PageRef page :
         {PageRef(1), PageRef(7), PageRef(7), PageRef(8), PageRef(7), PageRef::inThread(2, 9)})
        app.visit(page);
    EXPECT_EQ(app.core().profile.delayExp(), 3 * 4);

    app.restart();
    EXPECT_EQ(history(), "[7,8,7,[2,9]]");
    EXPECT_EQ(json::encode(app->history.assocPagesStack()), R"({"1":true,"7":true,"8":true,"9":true})");
    EXPECT_EQ(json::encode(app->history.totalPagesStack()), R"({"1":true,"7":true,"8":true,"9":true})");
    EXPECT_EQ(app->book.currentPage, 9);
    EXPECT_EQ(app->book.tab, 2);
    EXPECT_EQ(app->variables.get("gold"), Value(3));
    EXPECT_EQ(
        json::encode(app->variables.globalVars()),
        R"({"current_id":9,"disableMusicSetting":0,"isAuthor":false,"isWindows":0,"menuOpened":0,)"
        R"("networkConnection":1,"previous_id":7,"safePage":1,"time":1736942402,"userInQuest":1,"version":504})");
    EXPECT_EQ(app->answerTimers.find("door"),
              (TimerState{.duration = 60, .isActive = true, .startTime = 100}));
    EXPECT_EQ(app->sounds.soundsData.at("sea"), "https://example.com/sea.ogg");
    EXPECT_EQ(app.document("lastLaunch"), "1");
}

TEST_F(Reading, RebuildsALostPlayThroughSetWithItsThreads) {
    // The list is given without its set of visited pages. The next visit rebuilds the set from the
    // list, with the threaded [2, 7] under the key "7_2".
    app->history.replace(app.json("[3, [2, 7]]").asTable(), {});
    app.visit(4);
    EXPECT_EQ(json::encode(app->history.assocPagesStack()), R"({"3":true,"4":true,"7_2":true})");
}

TEST_F(Reading, PageOneGrantsExperienceAndDoesNotRecalculateMidBook) {
    app.core().profile.boughtBooks().set("1001", true);
    app.above.catalogueShown = true;
    app.visit(1);
    EXPECT_TRUE(app.above.catalogueShown);
    // This return to page 1 takes the catalogue away and calculates the page. The later return,
    // with the catalogue already gone, is drawn with noCalc.
    for (const PageId page : {2, 3, 1}) app.visit(page);
    EXPECT_FALSE(app.above.catalogueShown);
    EXPECT_FALSE(lastDraw().options.noCalc);
    app.wait(2s);
    EXPECT_EQ(app.above.count("addExp 8"), 1);

    for (const PageId page : {4, 1}) app.visit(page);
    EXPECT_TRUE(lastDraw().options.noCalc);
    EXPECT_TRUE(app.core().profile.viewedBooks().has("1001"));
    EXPECT_TRUE(app.core().profile.boughtBooks().get("1001").isNumber());
}

TEST_F(Reading, OverlappingChangesTakeTurns) {
    ASSERT_TRUE(app->pipeline.canIShowPage());
    app->pipeline.showPage(AskedBy::Reader, 2);
    // Both handles belong to the first page and show when its draw and its view are let go, which
    // happens at different times.
    const Owner firstDraw = app->pipeline.draw();
    const Group firstView = app->pipeline.view();
    app->pipeline.showPage(AskedBy::Reader, 3);

    // Counted from the first request, canIShowPage turns true at 300 ms and the change lands at
    // 500 ms. Page 3 was asked for at the start but is recorded only at 501 ms.
    app.wait(299ms);
    EXPECT_FALSE(app->pipeline.canIShowPage());
    app.wait(1ms);
    EXPECT_TRUE(app->pipeline.canIShowPage());
    app.wait(200ms);
    EXPECT_TRUE(app->pipeline.canMakeNewArray);
    EXPECT_EQ(history(), "[2]");
    // The waiting change starts as soon as the first one has landed.
    app.wait(1ms);
    EXPECT_EQ(history(), "[2,3]");
    EXPECT_TRUE(firstDraw.gone());

    // The old view outlives its draw: the second change starts at 501 ms and the view goes 700 ms
    // later, at 1201 ms.
    app.wait(699ms);
    EXPECT_TRUE(firstView);
    app.wait(1ms);
    EXPECT_FALSE(firstView);
}

TEST_F(Reading, AWaitingChangeStartsWhenThePageHasCameInOrItsHoldIsDropped) {
    app->pipeline.showPage(AskedBy::Reader, 2);
    app->pipeline.showPage(AskedBy::Reader, 3);
    app.wait(100ms);
    // Reporting the arrival at 100 ms ends the change early, so page 3 need not wait for the usual
    // 500 ms.
    app->pipeline.arrived(app->pipeline.view());
    app.wait(1ms);
    EXPECT_EQ(history(), "[2,3]");

    app.wait(1s);
    std::optional<ChangeHold> ad;
    // A hold keeps the change open for as long as it exists. Page 4 waits even after ten seconds
    // and starts once the hold is reset.
    app->pipeline.startChange(AskedBy::Reader, [&] { ad = app->pipeline.holdChange(); });
    app->pipeline.showPage(AskedBy::Reader, 4);
    app.wait(10s);
    EXPECT_EQ(history(), "[2,3]");
    ad.reset();
    app.wait(1ms);
    EXPECT_EQ(history(), "[2,3,4]");
}

TEST_F(Reading, AnEarlyArrivalDoesNotShortenTheNextChange) {
    app->pipeline.showPage(AskedBy::Reader, 2);
    app.wait(300ms);
    app->pipeline.arrived(app->pipeline.view());
    // The first change would have landed by itself at 500 ms, only 200 ms into this one. If that
    // old timer still counted, this change would end too soon.
    app->pipeline.showPage(AskedBy::Reader, 3);
    app.wait(499ms);
    EXPECT_TRUE(app->pipeline.transitionInProgress());
}

TEST_F(Reading, AWaitingChangeDoesNotFollowTheReaderIntoAnotherBook) {
    app->pipeline.showPage(AskedBy::Reader, 2);
    app->pipeline.showPage(AskedBy::Reader, 3);
    // The waiting page 3 belongs to the book being left. Run after this call, it would be drawn
    // and saved as a page of book 5.
    app->stories.openBook(5);
    app.wait(2s);
    EXPECT_EQ(app.above.draws.size(), 1u);
    EXPECT_EQ(app.document("story5currentPage"), std::nullopt);
}

TEST_F(Reading, AnInstantShowKeepsTheScrollPositionOfTheSamePage) {
    const auto scrollOf = [&](ShowPageOptions options) {
        app->pipeline.showPageNew(AskedBy::Reader, std::move(options));
        app.wait(500ms);
        return lastDraw().scroll;
    };
    app.above.scroll = {0, -80};
    // These calls depend on their order, since each page is compared with the one shown before it.
    // Nothing precedes the first. The second repeats page 2 and keeps the position, and the third
    // changes the page and gets (1, 1).
    EXPECT_EQ(scrollOf({.id = 2, .zr_transition = Arrival::Instant}), std::nullopt);
    EXPECT_EQ(scrollOf({.id = 2, .zr_transition = Arrival::Instant}), (Point{0, -80}));
    EXPECT_EQ(scrollOf({.id = 3, .zr_transition = Arrival::Instant}), (Point{1, 1}));
    // Page 4 follows page 3, yet isSave keeps the position as if the page were the same.
    EXPECT_EQ(scrollOf({.id = 4, .zr_transition = Arrival::Instant, .isSave = true}), (Point{0, -80}));
    EXPECT_EQ(scrollOf({.id = 4, .zr_transition = Arrival::Rect}), std::nullopt);
    app->variables.setGlobal(sysvar::noScroll, 1);
    EXPECT_EQ(scrollOf({.id = 4, .zr_transition = Arrival::Instant}), (Point{0, 0}));
}

TEST_F(Reading, AuthorModeIsForOwnBooksAndIsInstant) {
    app->book.canEdit = true;
    app.visit(2);
    // Until this is cleared, even page 2 gets the layout of a first launch. Being allowed to edit
    // does not make changes instant; becomeAuthor does.
    app.core().run.FIRSTLAUNCH = false;
    app.visit(1);
    app.visit(2);
    app.becomeAuthor();
    app.visit(3);
    EXPECT_THAT(app.above.arrivals,
                ElementsAre(Arrival::Standard, Arrival::Standard, Arrival::Standard, Arrival::Instant));
    EXPECT_THAT(app.above.layouts, ElementsAre(PageMenu::FirstPageFirstLaunch, PageMenu::FirstPage,
                                               PageMenu::SomePage, PageMenu::SomePageEditMode));
    EXPECT_EQ(app->variables.global(sysvar::isAuthor), Value(1));
}

TEST_F(Reading, AMissingPageGivesPageOneAndOffersAReload) {
    app.visit(77);
    EXPECT_TRUE(lastDraw().noPage);
    EXPECT_EQ(app->book.id, 1);
    EXPECT_EQ(app->book.currentPage, 1);
    EXPECT_TRUE(app.shows("Страницы №77 не существует."));
    // The reload is asked for only through the dialog, by answering yes.
    app.answerDialog("Да");
    EXPECT_EQ(app.above.count("loadExactQuestWithoutInfo 1001"), 1);
}

TEST_F(Reading, APreviewIsDrawnLateUnlessItHasLeft) {
    app->pipeline.showPageNew(AskedBy::Reader, {.isDemoPage = true});
    app.wait(299ms);
    EXPECT_TRUE(app.above.draws.empty());
    app.wait(201ms);
    EXPECT_EQ(app.above.draws.size(), 1u);

    app->pipeline.showPageNew(AskedBy::Reader, {.isDemoPage = true});
    // Leaving before the delayed draw cancels it, so the count stays at one.
    app->pipeline.goAway();
    app.wait(500ms);
    EXPECT_EQ(app.above.draws.size(), 1u);
}

TEST_F(Reading, AThemeGoesBeforeTheBooksBackground) {
    app->book.setBgImgOfOpenedBook("bg.png");
    app.visit(2);
    // Once a theme is set, the next visit applies it and does not set bg.png again, which is why
    // both counts are 1.
    app->variables.setGlobal(sysvar::theme, "theme.jpg");
    app.visit(3);
    EXPECT_EQ(app.above.count("setBlack bg.png"), 1);
    EXPECT_EQ(app.above.count("setBlack theme.jpg"), 1);
}

TEST_F(Reading, EachRestartKeepsWhatItShould) {
    struct Case {
        Restart kind;
        std::string_view globals;
        bool keepsSounds;
        bool keepsRecord;
    };
    // The kinds differ in two independent ways. Sounds survive PlayThrough and GlobalHistory; the
    // record of pages ever visited, and with it the timers, survives PlayThrough and
    // FromBeginning. The variable "endings" outlives all four, while bg_music stays only with
    // PlayThrough.
    const Case cases[] = {
        {Restart::PlayThrough, R"({"bg_music":"sea","endings":2,"tab":0})", true, true},
        {Restart::FromBeginning, R"({"endings":2,"tab":0})", false, true},
        {Restart::GlobalHistory, R"({"endings":2})", true, false},
        {Restart::WholeProgress, R"({"endings":2})", false, false},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(static_cast<int>(expected.kind));
        // The previous round cleared this state, so it is built again for each kind.
        app.visit(PageRef::inThread(3, 5));
        app->variables.set("gold", 1);
        app->variables.replaceGlobalVars(
            app.json(R"({"bg_music": "sea", "endings": 2, "tab": 3})").asTable());
        app->sounds.soundsData["sea"] = "sea.ogg";
        app->answerTimers.set("door", {});

        app->progress.restart(expected.kind);
        EXPECT_EQ(history(), "[]");
        EXPECT_FALSE(app->history.visited(5));
        EXPECT_EQ(app->book.tab, 0);
        EXPECT_TRUE(app->variables.vars().empty());
        EXPECT_EQ(json::encode(app->variables.globalVars()), expected.globals);
        EXPECT_EQ(app->sounds.soundsData.contains("sea"), expected.keepsSounds);
        EXPECT_EQ(app->history.everVisited(5), expected.keepsRecord);
        app->answerTimers.load();
        EXPECT_EQ(app->answerTimers.find("door").has_value(), expected.keepsRecord);
    }
}

TEST_F(Reading, AScriptsPageOneRestartsTheBook) {
    app.visit(5);
    app->pipeline.userShowPage(app.json(R"({"id": 6, "transition": "card", "noCalc": true})"));
    app.wait(1ms);
    EXPECT_TRUE(lastDraw().options.noCalc);
    app.wait(500ms);
    EXPECT_EQ(history(), "[5,6]");
    // Asked for by a script, page 1 empties the history instead of being added to it.
    app->pipeline.userShowPage(app.json(R"({"id": 1})"));
    app.wait(1ms);
    EXPECT_EQ(history(), "[]");
    EXPECT_THAT(app.above.arrivals, ElementsAre(Arrival::Standard, Arrival::Card, Arrival::Rect));
}

TEST_F(Reading, APageThatAScriptAsksForIsShownByTheApp) {
    std::vector<bool> running;
    app->sandbox.define(
        "note", app.core().lua.function([&](const Args&) { running.push_back(app->sandbox.running()); }));
    app.above.onDraw = [&] {
        running.push_back(app->sandbox.running());
        app->sandbox.runDeployLua("note()");
    };
    // The page is drawn after the script has ended: the script's own note sees true, the draw
    // false, and the script started by the draw true again. A draw from inside showPage would put
    // its entries first.
    app->sandbox.runDeployLua("showPage{id = 2} note()");
    app.wait(1ms);
    EXPECT_THAT(running, ElementsAre(true, false, true));
}

// Reads the optional id of each draw, so it fits only draws that name a page.
std::vector<PageId> pagesDrawn(const TestEngine& app) {
    std::vector<PageId> pages;
    for (const PageDrawArgs& draw : app.above.draws) pages.push_back(draw.options.id->page);
    return pages;
}

TEST(PageTurns, ThoseThatWaitGoByWhoAskedTheReaderFirstAndTheBooksLatestOnly) {
    struct Case {
        /// Asked while the change to page 2 is under way: a page by its number is the reader's, "s" and
        /// a number is a script's `showPage`, "again" the reader's redraw of the page on show.
        std::vector<std::string_view> asked;
        std::vector<PageId> drawn;
    };
    // The reader's requests keep the order in which they were made. Of the script's requests only
    // the latest stays, so s5 gives way to s6, and a reader's move to another page drops it
    // whether it came before or after. A redraw of the page on show goes first but drops nothing,
    // hence 2, 2, 5.
    const Case cases[] = {
        {{"3", "4"}, {2, 3, 4}},      {{"4", "3"}, {2, 4, 3}}, {{"s5", "s6"}, {2, 6}},
        {{"s5", "3"}, {2, 3}},        {{"3", "s5"}, {2, 3}},   {{"3", "s5", "4", "s6"}, {2, 3, 4}},
        {{"s5", "again"}, {2, 2, 5}},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(testing::PrintToString(expected.asked));
        TestEngine app;
        app.setPages(chainOfPages(20));
        app->pipeline.showPage(AskedBy::Reader, 2);
        for (const std::string_view asked : expected.asked) {
            if (asked == "again") {
                app->pipeline.showPage(AskedBy::Reader, 2);
            } else if (asked.starts_with('s')) {
                app->sandbox.runDeployLua("showPage{id = " + std::string(asked.substr(1)) + "}");
            } else {
                app->pipeline.showPage(AskedBy::Reader, std::stoi(std::string(asked)));
            }
            app.wait(100ms);
        }
        app.wait(10s);
        EXPECT_EQ(pagesDrawn(app), expected.drawn);
        EXPECT_FALSE(app->pipeline.changeUnderWay());
    }
}

TEST_F(Reading, ABookThatTurnsItsPagesInALoopLetsTheReaderThrough) {
    // The first script asks for its own page again at each draw; the second keeps asking for page
    // 4 from a repeating timer.
    for (const std::string_view onShow :
         {"showPage{id = 3}", "timers.every(300, function() showPage{id = 4} end)"}) {
        SCOPED_TRACE(onShow);
        TestEngine app;
        app.setPages(chainOfPages(20));
        app.above.onDraw = [&] {
            if (app->book.id == 3) app->sandbox.runDeployLua(std::string(onShow));
        };
        app->pipeline.showPage(AskedBy::Reader, 3);
        app.wait(3s);
        // Without a running loop the checks below would prove nothing.
        ASSERT_GT(app.above.draws.size(), 3u) << "the book should have turned its pages by itself";
        // Taps and the back key go through: the reader's change would come next.
        EXPECT_FALSE(app->pipeline.readersChangeUnderWay());

        // The count before the request is also the index of the next draw, which must be the
        // reader's page 7 and not one from the loop.
        const std::size_t drawn = app.above.draws.size();
        app->pipeline.showPageNew(AskedBy::Reader, {.id = 7, .zr_transition = Arrival::Rect});
        EXPECT_TRUE(app->pipeline.readersChangeUnderWay());
        app.wait(1s);
        ASSERT_GT(app.above.draws.size(), drawn);
        EXPECT_EQ(pagesDrawn(app)[drawn], 7);

        // A reset: it leaves the page, and shows page 1 a moment later.
        const std::size_t drawnBeforeReset = app.above.draws.size();
        // The change stays open during the 500 ms pause, so the looping book cannot slip in a page
        // of its own before page 1.
        app->pipeline.startChange(AskedBy::Reader, [&] {
            app->pipeline.continueChangeAfter(AskedBy::Reader, 500ms,
                                              [&] { app->pipeline.showPage(AskedBy::Reader, 1); });
        });
        app.wait(2s);
        ASSERT_GT(app.above.draws.size(), drawnBeforeReset);
        EXPECT_EQ(pagesDrawn(app)[drawnBeforeReset], 1);
    }
}

TEST_F(Reading, AScriptThatAsksForAThousandPagesInOneRunLandsOne) {
    app.visit(2);
    const std::size_t drawn = app.above.draws.size();
    // The last request has i = 1000 and asks for 3 + 0, page 3. The 999 before it are replaced
    // without being drawn.
    app->sandbox.runDeployLua("for i = 1, 1000 do showPage{id = 3 + i % 2} end");
    app.wait(1s);
    EXPECT_EQ(app.above.draws.size(), drawn + 1);
    EXPECT_EQ(app->book.currentPage, 3);
    EXPECT_FALSE(app->pipeline.changeUnderWay());

    // Also when the script runs while another change is under way.
    app->pipeline.showPage(AskedBy::Reader, 5);
    // Two more draws follow, page 5 and then only the last request, 6 + 0. With the earlier one
    // that makes three.
    app->sandbox.runDeployLua("for i = 1, 1000 do showPage{id = 6 + i % 2} end");
    app.wait(2s);
    EXPECT_EQ(app.above.draws.size(), drawn + 3);
    EXPECT_EQ(app->book.currentPage, 6);
}

TEST_F(Reading, NoChangeThatTheReaderAskedForIsDroppedHoweverManyWait) {
    constexpr int kAsked = 100;
    app->pipeline.showPage(AskedBy::Reader, 2);
    // Pages 3 and 4 alternate, yet repeated requests are not merged: 1 + 100 + 1 changes give 102
    // draws. At about half a second each they fit into the wait below.
    for (int change = 0; change < kAsked; ++change) app->pipeline.showPage(AskedBy::Reader, 3 + change % 2);
    app->pipeline.showPage(AskedBy::Reader, 9);
    app.wait(kAsked * 1s);
    EXPECT_EQ(app.above.draws.size(), kAsked + 2u);
    EXPECT_EQ(app->book.currentPage, 9);
}

TEST_F(Reading, ASlotRestoresOnlyTheSystemsGlobalVariables) {
    app->variables.replaceGlobalVars(app.json(R"({"theme": "now.png", "autorun": 1, "own": 1})").asTable());
    app->history.markVisited(4);
    // Without a pagesStack the slot is refused, and its variables must not be applied either.
    EXPECT_FALSE(app->progress.restore(app.json(R"({"vars": {"gold": 1}})")));
    EXPECT_TRUE(app->variables.vars().empty());

    // The system's autorun is taken from the slot, but the book's "own" stays 1. The theme, which
    // the slot lacks, is kept, as is the mark on page 4. The thread comes from the last visit, [2,
    // 9].
    EXPECT_TRUE(app->progress.restore(app.json(
        R"({"pagesStack": [3, [2, 9]], "vars": {"gold": 1}, "globalVars": {"autorun": 7, "own": 2}})")));
    EXPECT_EQ(app->book.tab, 2);
    EXPECT_EQ(json::encode(app->progress.snapshot()),
              R"({"assocPagesStack":{"4":true},"globalVars":{"autorun":7,"own":1,"theme":"now.png"},)"
              R"("pagesStack":[3,[2,9]],"vars":{"gold":1}})");
}

TEST_F(Reading, StoppingTheMusicSparesSoundsLoadedAfterwards) {
    app->sounds.soundsHandles["old"] = {};
    app->sounds.oldBgMusic = "old";
    app.platform().audio.setVolume(Audio::kAllChannels, 0.2);
    app->sounds.disposeAllMusic();
    // Added after the stop was asked for but before the wait. The stop must remove only what was
    // loaded when it was called, and afterwards the volume is back at 1.
    app->sounds.soundsHandles["new"] = {};
    app.wait(2s);
    EXPECT_THAT(app->sounds.soundsHandles, ElementsAre(testing::Key("new")));
    EXPECT_EQ(app->sounds.oldBgMusic, std::nullopt);
    EXPECT_EQ(app.platform().audio.volume(Audio::kAllChannels), 1);
}

}  // namespace
}  // namespace moon::test
