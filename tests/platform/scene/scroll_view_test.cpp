/*
 * Checks a scroll view through fingers, commands and the tap driver, mostly on one long list. A
 * content position of zero is the top, and it becomes more negative as the list moves up. Tests
 * move the clock with wait() and look at the offset, the rows that heard a tap and whether any
 * timer is left.
 */
#include "scene_fixture.h"

namespace moon::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Thirty rows of 100 in a view that covers y from 100 to 600, so it scrolls as far as -2500.
class Scrolling : public SceneTest {
protected:
    Scrolling() {
        for (int i = 0; i < 30; ++i) {
            const std::string name = "row " + std::to_string(i);
            // The view and the list exist by now, as members are set up before the constructor's
            // body runs. Row i covers y from i * 100 to i * 100 + 100 within the list.
            noteTaps(Text::create(list,
                                  {.text = name, .x = 200, .y = i * 100 + 50.0, .width = 400, .height = 100}),
                     name);
        }
    }

    double offset() const { return view.contentPosition().y; }

    ScrollView view =
        ScrollView::create(root, {.y = 100, .width = 400, .height = 500, .anchor = anchor::kTopLeft});
    Group list = Group::create(view);
};

TEST_F(Scrolling, FollowsTheFingerAlongItsAxisAndTapsWhatIsNowThere) {
    // The finger moves 100 to the left and 300 up, and only the vertical part counts.
    app.drag({200, 550}, {100, 250});
    app.wait(1s);
    EXPECT_EQ(view.contentPosition(), (Point{0, -300}));
    EXPECT_THAT(heard, IsEmpty());
    EXPECT_TRUE(atRest());

    // The view starts at y 100 and is scrolled by 300, so this is 150 - 100 + 300 = 350 in the
    // list: row 3. The tap at y 50 lies above the view.
    app.tapAt({200, 150});
    app.tapAt({200, 50});
    EXPECT_THAT(heard, ElementsAre("row 3"));
}

TEST_F(Scrolling, CoastsAfterAFlingUntilATouchStopsIt) {
    app.fling({200, 550}, {200, 350});
    app.wait(200ms);
    const double passing = offset();
    // The finger itself covered 200; the rest is coasting.
    EXPECT_LT(passing, -400);
    // A touch that stops the coasting is not a tap on the row under it.
    app.tapAt({200, 300});
    app.wait(1s);
    EXPECT_EQ(offset(), passing);
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(Scrolling, BouncesBackFromBothEndsAndGrowsWithItsContent) {
    app.drag({200, 150}, {200, 550});
    EXPECT_GT(offset(), 100);
    app.wait(1s);
    EXPECT_EQ(offset(), 0);

    // The square ends at 3100, so the end moves to 500 - 3100 = -2600.
    square(list, 50, 3050);
    view.scrollTo({.y = -2400});
    app.fling({200, 550}, {200, 150});
    app.wait(2s);
    EXPECT_EQ(offset(), -2600);
    EXPECT_TRUE(atRest());
}

TEST_F(Scrolling, AContentThatEndsUnderACoveredBottomScrollsOnUntilItEndsAboveIt) {
    // The view is 500 high, and its lowest 80 are covered.
    const std::pair<double, double> cases[] = {{3000, -2580}, {450, -30}, {420, 0}, {300, 0}};
    for (const auto& [contentHeight, end] : cases) {
        const ScrollView covered = ScrollView::create(root, {.width = 400, .height = 500});
        Rect::create(covered, {.width = 400, .height = contentHeight, .anchor = anchor::kTopLeft});
        covered.setCoveredBottom(80);
        EXPECT_EQ(covered.clamped({0, -1e6}).y, end) << contentHeight;
    }
}

TEST_F(Scrolling, ALockedViewMovesOnlyWhenTold) {
    view.setLocked(true);
    app.drag({200, 550}, {200, 250});
    EXPECT_EQ(offset(), 0);
    view.scrollTo({.y = -1000, .time = 300ms});
    app.wait(150ms);
    // Half of the time has passed, so about half of the way; the margin allows for easing.
    EXPECT_NEAR(offset(), -500, 100);
    app.wait(200ms);
    EXPECT_EQ(offset(), -1000);
}

TEST_F(Scrolling, TakesOverATouchThatAChildHolds) {
    list.onTouch([&](const TouchEvent& event) {
        if (event.phase == TouchPhase::Began) list.takeTouchFocus();
        // The list holds the touch for the first 100 of the drag, so the view follows the
        // remaining 300 of 400.
        if (event.yStart - event.y >= 100) view.takeFocus(event);
        return true;
    });
    app.drag({200, 550}, {200, 150});
    EXPECT_EQ(offset(), -300);
}

TEST_F(Scrolling, MayBeRemovedByItsOwnListenerInMidDrag) {
    view.onTouch([&](const TouchEvent& event) {
        // The listener returns false after this, so the view's own handling of the same touch must
        // cope with a view that is gone, and start no coasting.
        if (event.y < 400) view.remove();
        return false;
    });
    app.fling({200, 550}, {200, 150});
    app.wait(1s);
    EXPECT_FALSE(view);
    EXPECT_TRUE(atRest());
}

TEST_F(Scrolling, TheDriverScrollsToWhatItTaps) {
    // Row 29 starts far below the view, and row 1 is out of sight after it, so the driver has to
    // scroll both ways.
    app.tap("row 29");
    app.tap("row 1");
    EXPECT_THAT(heard, ElementsAre("row 29", "row 1"));
    // A locked view cannot be scrolled by a finger, so a row outside it counts as not shown.
    view.setLocked(true);
    EXPECT_FALSE(app.shows("row 29"));
}

}  // namespace
}  // namespace moon::test
