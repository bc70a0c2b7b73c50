/*
 * Checks how scene nodes change over time on a clock that moves only as the tests wait. The
 * animation tests start transitions or a frame handler, let app.wait carry the clock forward, then
 * compare the node's values and the callbacks noted in heard. The easing curves are checked apart,
 * as plain numbers.
 */
#include "scene_fixture.h"

namespace moon::test {
namespace {

using testing::ElementsAre;

class Animation : public SceneTest {
protected:
    Callback note(const std::string& name) {
        // The clock is read when the callback fires, so "done 305" gives the name and the
        // milliseconds passed by then.
        return [this, name] { heard.push_back(name + " " + std::to_string(app.clock().elapsed().count())); };
    }

    Transitions& transitions = app->transitions;
    Rect rect = square(root, 0, 0);
};

TEST_F(Animation, StartsFromWhereTheDelayFindsTheNodeAndEndsOnTime) {
    transitions.to(rect, {.time = 205ms, .delay = 100ms, .x = 305, .scale = 2, .onComplete = note("done")});
    app.wait(99ms);
    rect.setX(100);
    app.wait(101ms);
    // The start is the 100 found when the delay ends, so 100 of 205 ms later x is 100 + 205 * 100
    // / 205 = 200.
    EXPECT_DOUBLE_EQ(rect.x(), 200);
    app.wait(1s);
    EXPECT_EQ(rect.x(), 305);
    EXPECT_EQ(rect.yScale(), 2);
    EXPECT_THAT(heard, ElementsAre("done 305"));
    EXPECT_TRUE(atRest());
}

TEST_F(Animation, FromHoldsItsValuesThroughTheDelay) {
    rect.setAlpha(0.8);
    transitions.from(rect, {.time = 200ms, .delay = 300ms, .alpha = 0, .easing = Easing::InQuad});
    EXPECT_EQ(rect.alpha(), 0);
    app.wait(400ms);
    // 100 of 200 ms is progress 0.5, which InQuad squares to 0.25, and a quarter of 0.8 is 0.2.
    EXPECT_DOUBLE_EQ(rect.alpha(), 0.2);
    app.wait(100ms);
    EXPECT_EQ(rect.alpha(), 0.8);
}

TEST_F(Animation, RepeatsFromTheSameStart) {
    transitions.to(rect, {.time = 100ms,
                          .x = 10,
                          .iterations = 3,
                          .relative = true,
                          .onRepeat = note("again"),
                          .onComplete = note("done")});
    app.wait(1s);
    EXPECT_EQ(rect.x(), 10);
    EXPECT_THAT(heard, ElementsAre("again 100", "again 200", "done 300"));
}

TEST_F(Animation, EndsSilentlyByHandleByNodeOrWithItsNode) {
    const auto other = square(root, 0, 0), doomed = square(root, 0, 0);
    const TransitionOptions slide{.time = 200ms, .x = 200, .onComplete = note("done")};
    const auto handle = transitions.to(rect, slide);
    transitions.to(other, slide);
    transitions.to(other, {.delay = 500ms, .x = 0});
    transitions.to(doomed, {.time = 0ms, .rotation = 360, .iterations = TransitionOptions::kForever});
    app.wait(100ms);
    handle.cancel();
    // Cancelling by node also drops the transition still in its delay, which would otherwise bring
    // x to 0.
    transitions.cancel(other);
    doomed.remove();
    app.wait(1s);
    EXPECT_EQ(rect.x(), 100);
    EXPECT_EQ(other.x(), 100);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(atRest());
}

TEST_F(Animation, CallbacksMayStartAndEndAnything) {
    const auto startMany = [&] {
        // Adds a hundred transitions from inside a callback. They share one time span, and the
        // last one started decides y, hence 99.
        for (int i = 0; i < 100; ++i) transitions.to(rect, {.time = 10ms, .y = i});
    };
    transitions.to(rect, {.time = 0ms, .onStart = note("start"), .onComplete = startMany});
    EXPECT_TRUE(heard.empty());
    const auto other = square(root, 0, 0);
    transitions.to(other,
                   {.x = 1, .onUpdate = [other](double) { other.remove(); }, .onComplete = note("done")});
    app.wait(1s);
    EXPECT_EQ(rect.y(), 99);
    EXPECT_THAT(heard, ElementsAre("start 1"));
}

TEST_F(Animation, FramesComeSixtyTimesASecondWhileTheirOwnerLasts) {
    int frames = 0;
    app->frames.onFrame(rect, [&] { ++frames; });
    app.wait(2s);
    rect.remove();
    app.wait(1s);
    EXPECT_EQ(frames, 120);
    EXPECT_TRUE(atRest());
}

TEST(Easings, HaveTheirShapes) {
    const std::tuple<Easing, double, double> cases[] = {
        {Easing::OutQuad, 0.5, 0.75},     {Easing::InOutQuad, 0.25, 0.125}, {Easing::OutExpo, 0.5, 0.97},
        {Easing::InBack, 0.5, -0.088},    {Easing::OutBack, 0.5, 1.088},    {Easing::InExpo, 1, 1},
        {Easing::ContinuousLoop, 0.5, 1}, {Easing::ContinuousLoop, 1, 0},   {Easing::Linear, 7, 1},
    };
    // The shares are rounded, hence the tolerance: OutExpo at 0.5 is 1 - 2^-5 = 0.96875 against
    // 0.97. Linear at 7 shows that progress past 1 is clamped.
    for (const auto& [easing, progress, share] : cases) EXPECT_NEAR(ease(easing, progress), share, 0.002);
}

}  // namespace
}  // namespace moon::test
