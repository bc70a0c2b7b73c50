/*
 * Tests the two drawers that slide in from the left and right edges, with real touches on a
 * portrait window. An open drawer pushes the page aside, so the x of layer 0 tells how far a
 * drawer is out, and isOpen and state() tell what it counts itself as. The rows come from setRows
 * or from the book, and the counter runs records how often their listeners were called. Many
 * checks depend on the moment of a tap within the slide, so those tests set the reaction time to 0
 * and wait by hand.
 */
#include <gmock/gmock.h>

#include "core/ui/display_utilities.h"
#include "core/ui/interface_kit.h"
#include "engine/open_book.h"
#include "engine/pipeline.h"
#include "engine/variables.h"
#include "menu_driver.h"

namespace moon::test {
namespace {

// Page 1 sets side_menu to 3, and the answer "Карта" of page 3 is the row that the last test taps
// in the right drawer to reach page 2.
constexpr std::string_view kBook = R"([
  {"id": 1, "text": "Порог", "answers": [
    {"id": 1, "calculate": true, "var_set": ["global side_menu", 3]}, {"id": 2, "text": "Войти"}]},
  {"id": 2, "text": "Зал", "answers": [{"id": 1, "text": "Выйти"}]},
  {"id": 3, "text": "", "answers": [{"id": 2, "text": "Карта"}]}])";

class DrawerTest : public testing::Test {
protected:
    // 0 with both drawers shut, positive when the left one pushes the page and negative for the
    // right one.
    double pageShift() const { return m.zr_interface.layer(0).x(); }
    MenuRow counted(std::string text) {
        return {.text = std::move(text), .listener = [this] { ++runs; }};
    }

    TestApp app{singleBook(kBook)};
    // The references below are taken from app and m, so the order of these members matters.
    Main& m = app.m();
    Drawer& left = m.side_menu;
    Drawer& right = m.right_side_menu;
    int runs = 0;
};

TEST_F(DrawerTest, ASwipeOpensAMenuOnlyFromItsEdgeAndFarEnough) {
    // The pairs close in on the limits. From the left, a start at x 65 counts and one at 80
    // doesn't, and a path of 223 opens while 151 is too short. From the right, 700 counts and 660
    // doesn't, and 270 opens while 200 is too short. The swipe in the bottom corner is long enough
    // and fails by its height alone.
    const struct {
        const char* name;
        Point from;
        Point to;
        const Drawer* opens;
    } swipes[] = {
        {"left", {65, 600}, {288, 600}, &left},
        {"left, too short", {65, 600}, {216, 600}, nullptr},
        {"left, beside the strip", {80, 600}, {500, 600}, nullptr},
        {"left, in the bottom corner", {20, 1200}, {500, 1200}, nullptr},
        {"left, released outside the window", {20, 600}, {900, 600}, &left},
        {"right", {700, 600}, {430, 600}, &right},
        {"right, too short", {700, 600}, {500, 600}, nullptr},
        {"right, beside the strip", {660, 600}, {200, 600}, nullptr},
    };
    for (const auto& [name, from, to, opens] : swipes) {
        SCOPED_TRACE(name);
        app.drag(from, to);
        EXPECT_EQ(isOpen(left), opens == &left);
        EXPECT_EQ(isOpen(right), opens == &right);
        EXPECT_EQ(pageShift(), opens == &left ? 144 : opens == &right ? -144 : 0);
        EXPECT_EQ(m.variables.global(sysvar::menuOpened), Value(opens ? 1 : 0));
        // Both are shut whatever the row expected, so that the next swipe starts from a page at
        // rest.
        left.hide();
        right.hide();
        app.wait(400ms);
    }
}

TEST_F(DrawerTest, FollowsTheFinger) {
    m.scene.touch(TouchPhase::Began, {20, 600});
    m.scene.touch(TouchPhase::Moved, {400, 600});
    // The page and the drawer move in step: 80 of the page's 144 is the same share, five ninths,
    // as 320 of the drawer's 576.
    EXPECT_DOUBLE_EQ(pageShift(), 80);
    const double partly = app.findText("Размер шрифта").contentBounds().left;
    m.scene.touch(TouchPhase::Ended, {400, 600});
    app.wait(300ms);
    // Once released, the drawer runs the rest of its way by itself: 576 - 320 = 256 further to the
    // right.
    EXPECT_DOUBLE_EQ(app.findText("Размер шрифта").contentBounds().left - partly, 576 - 320);
}

TEST_F(DrawerTest, BesideAnOpenMenuATapClosesItAndNeverReachesThePage) {
    swipeLeftMenuOpen(app);
    // A drag to the right beside the drawer isn't a tap and doesn't push it back, so it stays. The
    // drag to the left that follows closes it.
    app.drag({600, 600}, {680, 600});
    EXPECT_TRUE(isOpen(left));
    app.drag({680, 600}, {500, 600});
    EXPECT_FALSE(isOpen(left));

    swipeLeftMenuOpen(app);
    // x 650 lies beyond the drawer's width of 576, at the height of the page's own button. The
    // page number must stay 1, and the same button works once the drawer is shut.
    app.tapAt({650, app.findText("Войти").contentBounds().center().y});
    EXPECT_EQ(left.state(), Drawer::State::Hidden);
    EXPECT_EQ(m.book.currentPage, 1);
    app.tap("Войти");
    EXPECT_EQ(m.book.currentPage, 2);
}

TEST_F(DrawerTest, ATremblingClickOnTheMenuIconStillOpensTheMenu) {
    m.scene.touch(TouchPhase::Began, {40, 50});
    // A shift of 2 and 1 is too small for a swipe, so the touch must still end as a click.
    m.scene.touch(TouchPhase::Moved, {42, 51});
    m.scene.touch(TouchPhase::Ended, {42, 51});
    app.wait(500ms);
    EXPECT_TRUE(isOpen(left));
}

TEST_F(DrawerTest, ABooksBanStopsOnlyTheLeftSwipeAndOnlyOnItsPages) {
    m.variables.setGlobal(sysvar::blockSwipeLeftMenu, 1);
    swipeLeftMenuOpen(app);
    EXPECT_FALSE(isOpen(left));
    swipeRightMenuOpen(app);
    EXPECT_TRUE(isOpen(right));

    // With both out, each would leave the finger to the other.
    app.press(Key::Tab);
    EXPECT_TRUE(isOpen(left));
    EXPECT_EQ(right.state(), Drawer::State::Hidden);
    // The shift is that of the left drawer alone. A remainder from the right one would make it
    // smaller.
    EXPECT_EQ(pageShift(), 144);

    app.tapAt({650, 600});
    // Leaving the page lifts the ban, so the same swipe that failed at the start now opens the
    // drawer.
    m.pipeline.goAway();
    app.wait(2s);
    swipeLeftMenuOpen(app);
    EXPECT_TRUE(isOpen(left));
}

TEST_F(DrawerTest, ARowRunsOnceForADoubleTapAndNotWhileTheMenuMoves) {
    app.setReactionTime(0ms);
    left.setRows({counted("Раз"), counted("Два")});
    left.show();
    // At 250 ms the drawer is still sliding, so the tap below must be lost and not saved up for
    // later.
    app.wait(250ms);
    app.tap("Раз");
    app.wait(500ms);
    EXPECT_EQ(runs, 0);

    app.tap("Раз");
    app.wait(50ms);
    // The taps come 50 ms and 250 ms after the one that counts. Neither the same row again nor
    // another row may run while the drawer is closing.
    app.tap("Раз");
    app.wait(200ms);
    app.tap("Два");
    app.wait(1s);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(left.state(), Drawer::State::Hidden);
}

TEST_F(DrawerTest, ARowRunsOnceForADoubleTapAndAgainAtTheNextOpening) {
    left.setRows({counted("Раз")});
    left.show();
    app.wait(1s);
    app.setReactionTime(0ms);
    app.tap("Раз");
    app.setReactionTime(1s);
    app.tap("Раз");
    EXPECT_EQ(runs, 1);
    // The guard against a double tap must not outlive one opening, or the row would be dead from
    // then on.
    choose(app, {"Раз"});
    EXPECT_EQ(runs, 2);
}

TEST_F(DrawerTest, AShortPressOnATestersRowRunsItAndAnInactiveRowIgnoresTaps) {
    int longPresses = 0;
    MenuRow cards = counted("Карты");
    // A row with test_mode also reacts to a long press, so a short one has to be told apart and go
    // to listener.
    cards.test_mode = [&] { ++longPresses; };
    MenuRow count = counted("Счёт");
    count.inactive = true;
    left.setRows({cards, count});
    left.show();
    app.wait(300ms);

    app.tap("Счёт");
    // An inactive row neither runs nor closes the drawer, which leaves it open for the next tap.
    EXPECT_TRUE(isOpen(left));
    app.tap("Карты");
    app.wait(2s);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(longPresses, 0);
}

TEST_F(DrawerTest, NewRowsCloseTheMenuAndShowOnlyAtItsNextOpening) {
    app.setReactionTime(0ms);
    // 100 ms catches the drawer on its way in and 400 ms finds it at rest. Rows may be replaced in
    // either state.
    for (const Milliseconds after : {100ms, 400ms}) {
        left.setRows({counted("Старое")});
        left.show();
        app.wait(after);
        left.setRows({counted("Новое")});
        app.wait(50ms);
        // 50 ms after the change the drawer is sliding out and must still carry the old rows. New
        // ones would flash up in a menu that is going away.
        EXPECT_THAT(menuTexts(app), testing::ElementsAre("Старое"));
        app.wait(1s);
        EXPECT_EQ(left.state(), Drawer::State::Hidden);
        EXPECT_EQ(pageShift(), 0);
        EXPECT_EQ(count_obj(m.zr_interface.layer(3)), 0) << "nothing is drawn for a closed menu";
    }
    left.show();
    app.wait(300ms);
    EXPECT_THAT(menuTexts(app), testing::ElementsAre("Новое"));
}

TEST_F(DrawerTest, OnlyTheLastCircleButtonShowsAndItGivesWayToEitherMenu) {
    // Both rows ask for the round button, and the later one wins.
    left.setRows({{.icon = "copy-md.png", .circleButton = true},
                  {.icon = "star-md.png", .listener = [this] { ++runs; }, .circleButton = true}});
    app.wait(300ms);
    EXPECT_FALSE(app.showsImage("copy-md.png"));
    for (const auto open : {swipeLeftMenuOpen, swipeRightMenuOpen}) {
        open(app);
        EXPECT_FALSE(app.showsImage("star-md.png"));
        // A tap beside the open drawer closes it: x 650 is past the left one and x 70 is before
        // the right one. The round button must then be back to be tapped, once for each drawer,
        // which makes 2 runs.
        app.tapAt({open == swipeLeftMenuOpen ? 650.0 : 70.0, 600});
        app.tapImage("star-md.png");
    }
    EXPECT_EQ(runs, 2);
}

TEST_F(DrawerTest, TheWheelStopsAtTheEndsOfTheRows) {
    MenuRows rows(20, counted("Строка"));
    rows.front().text = "Первая";
    rows.back().text = "Последняя";
    left.setRows(rows);
    swipeLeftMenuOpen(app);
    // 5000 is far more than twenty rows need, so the scroll has to stop by itself, with the last
    // row 48 from the lower edge of 1280. The way back ends 48 from the top.
    app.wheel({300, 600}, 5000);
    EXPECT_NEAR(app.findText("Последняя").contentBounds().center().y, 1280 - 48, 1);
    app.wheel({300, 600}, -5000);
    EXPECT_NEAR(app.findText("Первая").contentBounds().center().y, 48, 1);
}

TEST_F(DrawerTest, ATurnKeepsTheMenuOutAndMovesTheRightEdge) {
    swipeLeftMenuOpen(app);
    app.turn(Orientation::Landscape);
    app.wait(2s);
    EXPECT_TRUE(isOpen(left));
    // The shift is a fifth of the window's width, 144 in portrait, and must be worked out afresh
    // for the wider window.
    EXPECT_DOUBLE_EQ(pageShift(), 0.2 * m.screen.sw) << "the page still gives way to it";
    left.hide();
    app.wait(1s);
    EXPECT_EQ(pageShift(), 0);
    // The swipe starts near the right edge of the turned window, far beyond the portrait width, so
    // the strip has to have moved with the turn.
    app.drag({1275, 300}, {900, 300});
    EXPECT_TRUE(isOpen(right));
    app.tap("Карта");
    EXPECT_EQ(m.book.currentPage, 2);
}

}  // namespace
}  // namespace moon::test
