/*
 * Checks how ads interrupt a book, using a small market story on simulated time. An ad can start
 * from an answer, from a script, from the page counter or from a request for blank pages. The
 * tests follow the wait screen, the result and the counters, and several swap in a DeadAdNetwork
 * to see what happens when no ad ever loads.
 */
#include <gtest/gtest.h>

#include "economy/analytics.h"
#include "economy/market.h"
#include "engine/open_book.h"
#include "engine/sandbox/sandbox.h"

namespace moon::test {
namespace {

constexpr std::string_view kWaitScreen = "Реклама загружается";
constexpr std::string_view kLoadError = "Ошибка при загрузке рекламы";

TEST(Ads, AnAdAnswerTakesEffectAfterTheAdWhileTheBackKeyRests) {
    MarketApp app(0);
    std::vector<std::string> events;
    app.m().analytics.newAnalytics = [&](const std::string& event, const auto&) { events.push_back(event); };
    app.m().profile.freeViewPages.set(3);
    app.setReactionTime(0ms);

    app.tap("Зазывала");
    ASSERT_TRUE(app.waitFor(kWaitScreen));
    EXPECT_FALSE(app.shows("Рынок."));
    EXPECT_EQ(events, (std::vector<std::string>{"ad_started", "look_ad"}));
    // The key is pressed while the ad is up and must be ignored: Ворота, the page it leads to at
    // the end of the test, must not appear.
    app.press(Key::Escape);
    app.wait(1600ms);
    EXPECT_FALSE(app.shows(kWaitScreen) || app.shows("Ворота."));
    EXPECT_EQ(app.variable("goods"), 0);

    // The wait screen is already gone at 1.6 s, but the answer's effect comes later. Only then do
    // goods rise to 100 and the free pages go from 3 to 50.
    app.wait(1s);
    EXPECT_TRUE(app.shows("Дорога."));
    EXPECT_EQ(app.variable("goods"), 100);
    EXPECT_EQ(app.m().profile.freeViewPages(), 50);
    app.press(Key::Escape);
    EXPECT_TRUE(app.waitFor("Ворота."));
}

TEST(Ads, AnAdThatNeverLoadsIsGivenUpOrCancelledAndThePageReturns) {
    MarketApp app(0);
    const DeadAdNetwork& network = DeadAdNetwork::installIn(app);

    app.tap("Зазывала");
    // Together with the next wait this places the time limit between 19.5 and 21.5 s after the
    // tap.
    app.wait(19500ms);
    EXPECT_TRUE(app.shows(kWaitScreen));
    EXPECT_EQ(network.loads, 1);
    ASSERT_TRUE(app.waitFor(kLoadError, 2s));
    app.tap("Ок");

    app.tap("Зазывала");
    app.wait(4s);
    app.tap("Отмена");
    // The 4 s before cancelling and these 20 s pass that limit, so a timer left running by the
    // cancelled ad would show its error here.
    app.wait(20s);
    EXPECT_FALSE(app.shows(kLoadError) || app.shows(kWaitScreen));
    EXPECT_TRUE(app.shows("Рынок."));
    EXPECT_EQ(app.variable("goods"), 0);
}

TEST(Ads, TheWaitScreensCancelButtonHoldsItsCaptionInEitherOrientation) {
    for (const Orientation orientation : {Orientation::Portrait, Orientation::Landscape}) {
        AppSetup setup = singleBook(kMarket);
        setup.orientation = orientation;
        MarketApp app(0, std::move(setup));
        DeadAdNetwork::installIn(app);
        app.tap("Зазывала");
        ASSERT_TRUE(app.waitFor(kWaitScreen));

        const Text caption = app.findText("Отмена");
        // The first child of the caption's parent is taken as the button's outline. Two opposite
        // corners are enough, since both bounds are upright rectangles.
        const Bounds outline = caption.parent().children().front().contentBounds();
        const Bounds letters = caption.contentBounds();
        EXPECT_TRUE(outline.contains({letters.left, letters.top}) &&
                    outline.contains({letters.right, letters.bottom}))
            << (orientation == Orientation::Landscape ? "landscape" : "portrait");
    }
}

TEST(Ads, AScriptsInterstitialKeepsThePageAndFailsQuietly) {
    MarketApp app(0);
    const auto showAd = [&] {
        app.m().sandbox.runDeployLua(R"(vars.loaded = ads.isLoaded("interstitial")
            showAd("interstitial", function() vars.ad = "seen" end, function() vars.ad = "failed" end))");
    };
    showAd();
    app.wait(2s);
    EXPECT_EQ(app.variable("ad"), "seen");
    EXPECT_EQ(app.variable("loaded"), true);

    DeadAdNetwork::installIn(app);
    showAd();
    // waitFor returns false only after the full 22 s, so this line also lets the loading time run
    // out before the script's failure callback is checked.
    EXPECT_FALSE(app.waitFor(kWaitScreen, 22s) || app.shows(kLoadError));
    EXPECT_EQ(app.variable("ad"), "failed");
    EXPECT_TRUE(app.shows("Рынок."));
}

TEST(Ads, PacingCountsPagesUnlessTheBookIsExempt) {
    MarketApp app(0);
    Main& m = app.m();
    const DeadAdNetwork& network = DeadAdNetwork::installIn(app);
    app.wait(60s);
    EXPECT_EQ(network.loads, 1);

    m.profile.freeViewPages.set(2);
    // The exemption is accepted as a boolean, a text or a number. These calls must not use up the
    // 2 free pages, or the count below would end too early.
    for (const Value& yes : Values{true, "true", "1", 1}) {
        m.variables.setGlobal(sysvar::withoutAd, yes);
        EXPECT_FALSE(m.ads.isntItTimeToShowAd());
    }
    m.variables.setGlobal(sysvar::withoutAd, 0);
    m.book.state = BookState::Testing;
    EXPECT_FALSE(m.ads.isntItTimeToShowAd());

    m.book.state = BookState::Published;
    // Despite its name, the method returns true when an ad is due. With 2 free pages the first
    // call returns false and a second load has begun; the next call returns true and sets the
    // counter to 50.
    EXPECT_FALSE(m.ads.isntItTimeToShowAd());
    EXPECT_EQ(network.loads, 2);
    EXPECT_TRUE(m.ads.isntItTimeToShowAd());
    EXPECT_EQ(m.profile.freeViewPages(), 50);
}

TEST(Ads, TheFreeBookmarkAndTheBlankPagesShareOneCoolDown) {
    MarketApp app(0);
    Main& m = app.m();
    // A call that returns true also starts the cool-down of 180 s, so 150 s remain after 30 s.
    EXPECT_TRUE(m.ads.timeToFreeShowAD());
    app.wait(30s);
    EXPECT_FALSE(m.ads.timeToFreeShowAD());
    EXPECT_EQ(m.ads.waitForFreeAD(), 150s);

    m.ads.buyBlankPages();
    // Blank pages need a shorter pause of 90 s from the same start: 30 s have passed, so 60
    // remain.
    EXPECT_TRUE(app.shows("только через 60 секунд"));
    app.answerAlert("OK");
    EXPECT_EQ(m.profile.freePages(), 999);

    app.wait(60s);
    m.ads.buyBlankPages();
    app.wait(179s);
    // The 20 pages were added, and the purchase restarted the cool-down: the bookmark is still
    // refused after 179 s and allowed after 181 s. The refused call in between doesn't prolong it.
    EXPECT_EQ(m.profile.freePages(), 1019);
    EXPECT_FALSE(m.ads.timeToFreeShowAD());
    app.wait(2s);
    EXPECT_TRUE(m.ads.timeToFreeShowAD());
}

}  // namespace
}  // namespace moon::test
