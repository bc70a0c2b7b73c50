/*
 * Checks the messages that appear over the book: toasts, reward popups and the buy banner. Toasts
 * and popups share one queue, seen through notices.overlays, and wait for each other there, so
 * many checks depend on exact times since the previous message. The tests fix how long a toast
 * lives, that its words stay on the screen while it grows, and that the queue becomes free again
 * after a flood or a cleared screen. The banner is checked apart from them, for its countdown and
 * its hold on the back key.
 */
#include "economy/notices.h"

#include <gtest/gtest.h>

#include "core/back_handlers.h"
#include "core/screen_metrics.h"
#include "core/ui/interface_kit.h"
#include "economy/buy_banner.h"
#include "economy/market.h"
#include "engine/sandbox/sandbox.h"
#include "script/utf8.h"

namespace moon::test {
namespace {

// Gives no count, which the popup shows as "Закладки x 1".
const RewardPopup kBookmark{.name = "Закладки", .imageFileName = "bookmark_item.png"};

TEST(Toast, OnlyAForcedOneShowsInTheSingleBookEditionOrWithNotificationsOff) {
    struct Case {
        AppSetup setup;
        bool offComments;
        bool ordinaryShows;
    };
    for (const Case& c :
         {Case{singleBook(kMarket), false, false}, {library(), true, false}, {library(), false, true}}) {
        TestApp app(c.setup);
        app.wait(10s);
        app.m().profile.offComments.set(c.offComments);
        // The line break in the comment must reach the toast as a space, since a toast of this
        // kind is one sentence.
        app.m().notices.animate_new_comment_small("Маяк", "Ещё\nбы");
        EXPECT_EQ(app.shows("Новый отзыв к квесту Маяк: Ещё бы"), c.ordinaryShows);
        app.m().sandbox.runDeployLua("message(42)");
        // A script's message counts as forced and shows in all three cases. In the last one it
        // first has to wait for the ordinary toast to leave, hence the longer limit.
        EXPECT_TRUE(app.waitFor("42", 4s));
    }
}

TEST(Toast, StaysLongEnoughToBeReadAndOneLineLowerOnRequest) {
    TestApp app(singleBook(kMarket));
    Notices& notices = app.m().notices;
    // An empty announcement must not take a turn in the queue.
    notices.animate_new_announce("", Toast::Forced);
    EXPECT_FALSE(notices.overlays.comment_shows_now());

    // The text has 20 characters, so the toast stays whole until 500 + 42.5 * 20 = 1350 ms and
    // then fades. It is still there at 1640 ms and gone at 1660 ms.
    notices.animate_new_announce("двадцать букв подряд", Toast::Forced);
    app.wait(1350ms);
    EXPECT_EQ(app.findText("двадцать").parent().alpha(), 1);
    app.wait(290ms);
    EXPECT_TRUE(notices.overlays.comment_shows_now());
    app.wait(20ms);
    EXPECT_FALSE(notices.overlays.comment_shows_now());

    app.m().profile.lowerAnnounces.set(true);
    notices.animateSomeObject(kBookmark);
    notices.animate_new_announce("ниже", Toast::Forced);
    ASSERT_TRUE(app.waitFor("ниже"));
    EXPECT_EQ(app.findText("ниже").text(), "\nниже");
}

// Tells whether the drawn lines lie inside the visible screen; touching an edge still counts as
// inside.
bool withinScreen(const TestApp& app, const Text& text) {
    const Bounds lines = text.linesBounds();
    return lines.left >= 0 && lines.top >= 0 && lines.right <= app.m().screen.real_sw &&
           lines.bottom <= app.m().screen.sh;
}

TEST(Overlays, SwellAsTheyLeaveNoFurtherThanKeepsTheirWordsWhole) {
    // This line has 46 characters, so the toast starts to leave at 500 + 42.5 * 46 = 2455 ms. The
    // check 290 ms later, at 2745 ms, meets it almost at its largest.
    const std::string_view line = "Новая закладка будет доступна через 134 секунд";
    for (const Orientation orientation : {Orientation::Portrait, Orientation::Landscape}) {
        AppSetup setup = singleBook(kMarket);
        setup.orientation = orientation;
        TestApp app(setup);
        Notices& notices = app.m().notices;
        notices.animate_new_announce(std::string(line), Toast::Forced);
        const Text toast = app.findText(line);
        ASSERT_TRUE(withinScreen(app, toast));
        // Near the end of its way out.
        app.wait(500ms + toMilliseconds(42.5 * utf8::length(line)) + 290ms);
        ASSERT_TRUE(toast);
        EXPECT_TRUE(withinScreen(app, toast)) << app.describeScreen();
        EXPECT_GT(toast.parent().xScale(), 1) << "it still swells";
        // A wide screen leaves the line more room, so the growth must be clearly larger here than
        // the least that passes in portrait.
        if (orientation == Orientation::Landscape) {
            EXPECT_GT(toast.parent().xScale(), 1.45);
        }

        app.wait(1s);
        notices.animateSomeObject(
            {.name = "Закладки", .imageFileName = "bookmark_item.png", .postfix = "и ещё одна строка внизу"});
        app.wait(2490ms);
        for (const std::string_view text : {"Вы получили:", "и ещё одна строка"}) {
            EXPECT_TRUE(withinScreen(app, app.findText(text))) << text;
        }
    }
}

TEST(Overlays, TakeTurnsAndOnlyAToastCanBeTappedAway) {
    TestApp app(singleBook(kMarket));
    app.setReactionTime(0ms);
    Notices& notices = app.m().notices;
    // A popup without a picture takes no turn: 800 ms later the bookmark popup is already up.
    notices.animateSomeObject({.name = "Без картинки"});
    notices.animateSomeObject(kBookmark);
    // At 42.5 ms a character this toast would stand for more than 8 seconds, so its quick end
    // below can come only from the tap.
    notices.animate_new_announce(std::string(200, 'a'), Toast::Forced);
    app.wait(800ms);
    EXPECT_TRUE(app.shows("Закладки x 1") && app.showsImage("bookmark_item.png"));

    // The popup swallows this tap: the book is still at "Ворота." afterwards, and the popup stays
    // for its full time.
    app.tap("Войти");
    app.wait(1650ms);
    EXPECT_TRUE(app.shows("Вы получили:") && app.shows("Ворота."));
    EXPECT_FALSE(app.shows("aaa"));

    app.wait(600ms);
    EXPECT_FALSE(app.shows("Вы получили:"));
    notices.animate_new_announce("следующий", Toast::Forced);
    app.tap("aaa");
    EXPECT_FALSE(app.shows("aaa"));
    EXPECT_TRUE(app.waitFor("следующий", 1s));
}

TEST(Overlays, NeitherAFloodOfMessagesNorAClearedScreenBlocksThemForGood) {
    TestApp app(singleBook(kMarket));
    Notices& notices = app.m().notices;
    // One such toast takes about 0.84 seconds, so 110 seconds have room for some 130 of them. The
    // queue can be free by then only if most of the 5000 are dropped.
    app.m().sandbox.runDeployLua("for i = 1, 5000 do message('x') end");
    app.wait(110s);
    EXPECT_FALSE(notices.overlays.comment_shows_now());

    notices.animateSomeObject(kBookmark);
    // Clearing the screen takes the popup away in the middle of its turn. The turn must end with
    // it, or the next toast would wait for a popup that is gone.
    app.m().zr_interface.clearAll();
    notices.animate_new_announce("сразу", Toast::Forced);
    EXPECT_TRUE(app.shows("сразу"));
}

TEST(BuyBanner, ClosesOnlyAfterItsCountdownAndHoldsTheBackKeyUntilThen) {
    MarketApp app(5);
    app.setReactionTime(0ms);
    animateBuyBanner(app.m());
    // The countdown lasts 15 seconds, so after 12 it shows 3. Neither the tap nor the back key may
    // close the banner yet, and the key must not reach the book behind it, which would go back to
    // "Ворота.".
    app.wait(12s);
    EXPECT_TRUE(app.shows("Можно закрыть через: 3"));
    app.tap("Можно закрыть");
    app.press(Key::Escape);
    app.wait(2s);
    app.tap("Купить за 49 Древних Рун");
    app.wait(1s);
    app.tap("Нажмите здесь, чтобы закрыть");
    app.wait(400ms);
    EXPECT_FALSE(app.shows("Купить за"));
    EXPECT_TRUE(app.shows("Рынок."));

    // An instant banner has no countdown: a tap near the corner closes it, and the back key then
    // belongs to the book again.
    animateBuyBanner(app.m(), {.instant = true});
    app.tapAt({10, 10});
    app.wait(400ms);
    app.press(Key::Escape);
    EXPECT_TRUE(app.waitFor("Ворота."));
    EXPECT_FALSE(app.m().notices.overlays.comment_shows_now());
}

}  // namespace
}  // namespace moon::test
