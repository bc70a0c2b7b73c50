/*
 * Checks who receives touches and taps when nodes overlap, turn, move or vanish. A tap goes from
 * the front to the back until a listener returns true. A node that takes the touch focus keeps
 * getting the touch wherever the finger goes. Several tests change the scene between press and
 * release, by a timer or from inside a listener, and compare the names that were heard.
 */
#include <gtest/gtest-spi.h>

#include "scene_fixture.h"

namespace moon::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Touches = SceneTest;

TEST_F(Touches, GoFromTheFrontToTheBackWithEachGroupAfterItsChildren) {
    noteTaps(square(root, 100, 100), "unreached");
    // Created later, so it lies in front of "unreached"; it consumes the tap, which ends there.
    noteTaps(square(root, 100, 100), "backdrop", true);
    const auto group = Group::create(root, {.x = 100, .y = 100});
    noteTaps(group, "group");
    noteTaps(square(group, 0, 0), "back");
    noteTaps(square(group, 40, 0), "front");
    // Has no listener of its own, but a tap on it still counts for the group around it, as the tap
    // at x 400 shows.
    square(group, 300, 0);

    app.tapAt({100, 100});
    EXPECT_THAT(takeHeard(), ElementsAre("front", "back", "group", "backdrop"));
    app.tapAt({400, 100});
    EXPECT_THAT(takeHeard(), ElementsAre("group"));
    // Between the group's children, which end at x 190 and begin again at 350. A group has no area
    // of its own, so nobody hears this.
    app.tapAt({250, 100});
    EXPECT_THAT(takeHeard(), IsEmpty());
}

TEST_F(Touches, FindWhatIsDrawnUnderTheFinger) {
    struct Case {
        const char* name;
        std::function<void(Group, Rect)> arrange;
        Point place;
        bool hit;
    };
    // The square covers 250 to 350 in a container that covers 200 to 400. Turned by 45 degrees it
    // reaches about 70.7 along each axis: (365, 300) is 65 away and inside, while (345, 345) is 45
    // + 45 = 90 and outside. Scaled by 5 it is cut off by the container at 400, so 410 misses. A
    // parent scaled by 2 stretches the square up to 400, so 390 hits.
    const Case cases[] = {
        {"transparent", [](const Group&, const Rect& r) { r.setAlpha(0); }, {300, 300}, false},
        {"transparent fill", [](const Group&, const Rect& r) { r.setFill(kTransparent); }, {300, 300}, true},
        {"hit-testable",
         [](const Group&, const Rect& r) { r.setAlpha(0), r.setHitTestable(true); },
         {300, 300},
         true},
        {"hidden parent",
         [](const Group& g, const Rect& r) { g.setVisible(false), r.setHitTestable(true); },
         {300, 300},
         false},
        {"turned away", [](const Group&, const Rect& r) { r.setRotation(45); }, {345, 345}, false},
        {"turned under", [](const Group&, const Rect& r) { r.setRotation(45); }, {365, 300}, true},
        {"clipped", [](const Group&, const Rect& r) { r.setScale(5); }, {410, 300}, false},
        {"scaled parent", [](const Group& g, const Rect&) { g.setScale(2); }, {390, 300}, true},
        {"flattened", [](const Group&, const Rect& r) { r.setXScale(0); }, {300, 300}, false},
    };
    for (const auto& [name, arrange, place, hit] : cases) {
        const auto container = Container::create(root, {.x = 300, .y = 300, .width = 200, .height = 200});
        const auto rect = square(container, 0, 0);
        noteTaps(rect, name);
        arrange(container, rect);
        app.tapAt(place);
        EXPECT_EQ(takeHeard().size(), hit ? 1 : 0) << name;
        // Otherwise this square would lie behind the next one and could hear its tap.
        container.remove();
    }
}

TEST_F(Touches, TheFocusFollowsTheFingerAndADragIsNoTap) {
    const auto thumb = square(root, 100, 100);
    noteTaps(thumb, "tap");
    TouchEvent last;
    thumb.onTouch([&](const TouchEvent& event) {
        // From here on the square hears the whole drag, although the finger ends 450 beyond its
        // right edge.
        if (event.phase == TouchPhase::Began) event.target.takeTouchFocus();
        last = event;
        return true;
    });

    app.drag({100, 100}, {600, 100});
    EXPECT_EQ(last.phase, TouchPhase::Ended);
    EXPECT_EQ(last.x - last.xStart, 500);
    EXPECT_FALSE(thumb.hasTouchFocus());
    // This drag of 40 never leaves the square, yet it is still no tap, whereas a long press
    // without movement is one.
    app.drag({80, 100}, {120, 100});
    EXPECT_THAT(heard, IsEmpty());
    app.longPressAt({100, 100});
    EXPECT_THAT(heard, ElementsAre("tap"));
}

TEST_F(Touches, AReleaseTapsOnlyWhatThePressReached) {
    struct Case {
        const char* name;
        /// The front square takes the press as a long-press row does, else it only listens to taps.
        bool takesThePress;
        // Runs in the middle of the press and may change the scene under the finger.
        std::function<void(Group, Rect)> whileHeld;
        std::vector<std::string> heard;
    };
    // The last column lists who hears the tap, from front to back. A pressed node that slides or
    // shrinks away keeps its tap: at y 20 the square ends at 70, well off the finger at 100. If it
    // is hidden, removed or off the screen, the tap is lost for those behind as well. A new node
    // with a listener on top was never pressed, so it hears nothing and also blocks the rest. A
    // plain text on top does not.
    const Case cases[] = {
        {"still", false, [](const Group&, const Rect&) {}, {"front", "behind"}},
        {"still taker", true, [](const Group&, const Rect&) {}, {"behind"}},
        {"decorated",
         true,
         [](const Group& screen, const Rect&) { Text::create(screen, {.text = "Wait", .x = 100, .y = 100}); },
         {"behind"}},
        // As a button does that plays its press, or lies on a screen that glides.
        {"slid from under the finger",
         false,
         [](const Group&, const Rect& front) { front.setY(20); },
         {"front", "behind"}},
        {"shrunk from under the finger",
         false,
         [](const Group&, const Rect& front) { front.setScale(0.1), front.setX(90); },
         {"front", "behind"}},
        {"taker slid away", true, [](const Group&, const Rect& front) { front.setX(400); }, {"behind"}},
        {"off the screen", false, [](const Group&, const Rect& front) { front.setX(-100); }, {}},
        {"hidden", false, [](const Group&, const Rect& front) { front.setVisible(false); }, {}},
        {"gone", true, [](const Group&, const Rect& front) { front.remove(); }, {}},
        {"covered",
         false,
         [this](const Group& screen, const Rect&) { noteTaps(square(screen, 100, 100), "cover"); },
         {}},
        {"replaced",
         true,
         [this](const Group& screen, const Rect& front) {
             front.remove();
             noteTaps(square(screen, 100, 100), "new");
         },
         {}},
    };
    for (const auto& [name, takesThePress, whileHeld, expected] : cases) {
        const auto screen = Group::create(root);
        noteTaps(square(screen, 100, 100), "behind");
        const auto front = square(screen, 100, 100);
        if (takesThePress) {
            // Holds the touch but listens to no tap, so "front" is not heard in these cases.
            front.onTouch([](const TouchEvent& event) {
                if (event.phase == TouchPhase::Began) event.target.takeTouchFocus();
                return true;
            });
        } else {
            noteTaps(front, "front");
        }
        // Half of the one-second press. The lambda owns copies, as it runs later, from the timers.
        app->timers.after(500ms, [whileHeld = whileHeld, screen, front] { whileHeld(screen, front); });
        app.longPressAt({100, 100}, 1s);
        EXPECT_EQ(takeHeard(), expected) << name;
        screen.remove();
    }
}

TEST_F(Touches, TheRestOfATouchEndsWithTheNodeThatHeldIt) {
    std::vector<TouchPhase> below;
    square(root, 100, 100).onTouch([&](const TouchEvent& event) {
        below.push_back(event.phase);
        return true;
    });
    const auto thumb = square(root, 100, 100);
    thumb.onTouch([](const TouchEvent& event) {
        if (event.phase == TouchPhase::Began) event.target.takeTouchFocus();
        return true;
    });
    // Fires after a third of the drag. The moves and the release that follow must not fall through
    // to the square below, which never got the press.
    app->timers.after(100ms, [thumb] { thumb.remove(); });

    app.drag({100, 100}, {120, 100}, 300ms);
    EXPECT_THAT(below, IsEmpty());
}

TEST_F(Touches, AListenerMayRemoveItsOwnNodeAndThoseBehind) {
    noteTaps(square(root, 100, 100), "page");
    const auto window = Group::create(root);
    noteTaps(window, "window");
    noteTaps(square(window, 100, 100), "plate");
    const auto button = square(window, 100, 100);
    // The name is long enough to need memory of its own, which goes with the listener. It is read
    // after the window is removed, so a listener has to outlive its node until it returns.
    button.onTap([this, window, name = std::string(100, 'x')](const TapEvent&) {
        window.remove();
        heard.push_back(name.substr(0, 1));
        // Lets the tap go on. The second listener, the plate and the window went with the removal,
        // and the page behind is the next to hear it.
        return false;
    });
    noteTaps(button, "second listener");

    app.tapAt({100, 100});
    EXPECT_THAT(heard, ElementsAre("x", "page"));
}

TEST_F(Touches, AButtonThatClosesItsScreenDoesNotTapThePageBehind) {
    noteTaps(square(root, 100, 100), "page");
    const auto screen = Group::create(root);
    const ImageSheet sheet{writePicture("close.png", Qt::red, Qt::blue), 100, 100};
    SheetButton::create(screen,
                        {.sheet = sheet, .x = 100, .y = 100, .onRelease = [screen] { screen.remove(); }});

    // The release lies outside the button, so the screen must stay open.
    app.drag({100, 100}, {400, 100});
    ASSERT_TRUE(screen);
    app.tapImage("close.png");
    EXPECT_FALSE(screen);
    // The button uses up the tap even though its screen is gone by then.
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(Touches, ATapFlipsASwitch) {
    // The sheet holds two frames of 100 by 100: the red one is shown for off and the blue one for
    // on. The listener is given the new state.
    const auto box =
        Switch::create(root, {.sheet = {writePicture("box.png", Qt::red, Qt::blue), 100, 100},
                              .x = 100,
                              .y = 100,
                              .on = true,
                              .onChange = [&](bool on) { heard.emplace_back(on ? "on" : "off"); }});
    EXPECT_THAT(app.pixelAt({60, 100}), LooksLike(kBlue));
    app.tap(box);
    EXPECT_THAT(app.pixelAt({140, 100}), LooksLike(kRed));
    EXPECT_THAT(heard, ElementsAre("off"));
}

TEST_F(Touches, TheDriverTapsOnlyWhatAPersonCouldAndSaysWhatIsThere) {
    noteTaps(Text::create(root, {.text = "Open", .x = 100, .y = 100}), "whole");
    noteTaps(Text::create(root, {.text = "Open the door", .x = 200, .y = 300}), "part");
    Text::create(root, {.text = "Beside the screen", .x = -500, .y = 100});
    // Both texts contain "Open"; the exact match is taken first. "door" has no exact match, so a
    // part is enough.
    app.tap("Open");
    app.tap("door");
    EXPECT_THAT(heard, ElementsAre("whole", "part"));
    // The text lies off the screen, where no finger reaches. The tap must fail, and its message
    // must name the texts that are there.
    EXPECT_NONFATAL_FAILURE(app.tap("Beside"), "\"Open the door\"");

    // An alert covers the whole scene, so even a tap at a bare position is reported as a failure.
    app->alerts.show({.title = "Stop", .buttons = {"OK"}});
    EXPECT_NONFATAL_FAILURE(app.tapAt({100, 100}), "An alert is in the way");
}

}  // namespace
}  // namespace moon::test
