/*
 * Checks the geometry and display helpers against exact numbers: angles and rotation, the
 * arranging and sorting of a group's children, and the number of frames a transition takes. The
 * display tests build their nodes on a TestPlatform.
 */
#include <gmock/gmock.h>

#include "core/maths.h"
#include "core/ui/display_utilities.h"
#include "support/test_platform.h"

namespace moon::test {
namespace {

TEST(Utilities, AnglesRunClockwiseFromStraightBelow) {
    // The y axis points down, so {0, 5} lies below the origin and gives 0, and {-5, 0} on the left
    // gives 90. Angles on the right are negative. A point that equals the centre gives 180.
    const std::pair<Point, double> cases[] = {{{0, 5}, 0},   {{-5, 0}, 90},   {{0, -5}, 180}, {{5, 0}, -90},
                                              {{5, 5}, -45}, {{5, -5}, -135}, {{0, 0}, 180}};
    for (const auto& [point, degrees] : cases) EXPECT_NEAR(find_angle_degrees(point, {}), degrees, 1e-9);

    // The result is relative to the centre, which isn't added back: the offset {3, 0} turns to {0,
    // 3}, not to {10, 13}.
    const Point turned = rotate_point({13, 10}, {10, 10}, 90);
    EXPECT_NEAR(turned.x, 0, 1e-9);
    EXPECT_NEAR(turned.y, 3, 1e-9);
}

TEST(Utilities, ChildrenAreArrangedAboutTheOrigin) {
    TestPlatform screen;
    const Group group = Group::create(screen.root());
    const Rect first = Rect::create(group, {.width = 100, .height = 20});
    const Rect second = Rect::create(group, {.width = 100, .height = 20});

    arrangeChilds(group, {.shift = 10});
    // Two widths of 100 and a gap of 10 make 210, so the row starts at -105 and the centres lie at
    // -55 and 55.
    EXPECT_EQ(first.position(), (Point{-55, 0}));
    EXPECT_EQ(second.position(), (Point{55, 0}));
    arrangeChilds(group, {.horizontal = true,
                          .vertical = true,
                          .vshift = 4,
                          .align = LineAlign::Start,
                          .valign = LineAlign::End});
    // Start puts the left edge at 0, giving the centres 50 and 150. End puts the lower edge at 0:
    // heights of 20 with a gap of 4 give -10 and -34.
    EXPECT_EQ(first.position(), (Point{50, -34}));
    EXPECT_EQ(second.position(), (Point{150, -10}));

    std::vector<DepthEntry> entries = {{.z = 1, .obj = first}, {.z = 2, .obj = second}};
    frontSortZ(entries);
    EXPECT_EQ(group.child(1), first);
    EXPECT_EQ(count_obj(screen.root()), 2);
}

TEST(Utilities, AFreeTransitionCountsFramesAndEndsOnItsTarget) {
    const std::pair<Milliseconds, int> cases[] = {{10ms, 1}, {100ms, 3}, {1000ms, 29}, {3000ms, 90}};
    for (const auto& [time, steps] : cases) {
        TestPlatform screen;
        const Rect rect = Rect::create(screen.root(), {});
        transitionFreedom(screen->frames,
                          {.obj = rect, .param = {&Node::x, &Node::setX}, .time = time, .target = 7});
        int frames = 0;
        screen->frames.onFrame(rect, [&, arrived = false]() mutable {
            // exchange returns the state of the frame before, so the frame that reaches 7 is still
            // counted and those after it aren't.
            if (!std::exchange(arrived, rect.x() == 7)) ++frames;
        });
        screen.wait(5s);
        EXPECT_EQ(frames, steps);
    }
}

}  // namespace
}  // namespace moon::test
