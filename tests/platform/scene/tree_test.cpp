/*
 * Checks the tree of scene nodes through its handles: bounds, order, parentage, removal, odd
 * numbers and repaints. A handle can outlive its node; it then tests false, ignores setters and
 * answers with empty values. The tests build groups and shapes under root and read the results
 * back from the same handles.
 */
#include <limits>

#include "scene_fixture.h"

namespace moon::test {
namespace {

using testing::ElementsAre;
using Tree = SceneTest;

TEST_F(Tree, AnAnchorPlacesAShapeAndAGroupIsAsLargeAsItsChildren) {
    const auto group = Group::create(root, {.x = 100, .y = 200});
    const auto rect = square(group, 0, 0);
    // An empty group has no extent, so even at x 5000 it must not stretch its parent.
    Group::create(group, {.x = 5000});
    EXPECT_EQ(rect.contentBounds(), (Bounds{50, 150, 150, 250}));

    rect.setAnchor(anchor::kTopLeft);
    rect.setScale(2, -1);
    group.setScale(0.5);
    EXPECT_EQ(rect.width(), 100);
    EXPECT_EQ(group.width(), 200);
    // With its corner at the origin the rect spans x 0 to 200 and, flipped, y -100 to 0. Halving
    // that and adding the group's place (100, 200) gives x 100 to 200 and y 150 to 200.
    EXPECT_EQ(group.contentBounds(), (Bounds{100, 150, 200, 200}));

    group.setAnchorChildren(true);
    EXPECT_EQ(group.contentBounds().center(), (Point{100, 200}));
    rect.remove();
    EXPECT_EQ(group.width(), 0);
}

TEST_F(Tree, ChildrenChangeOrderAndParent) {
    const auto group = Group::create(root);
    const Node a = square(group, 0, 0), b = square(group, 0, 0), c = square(root, 7, 0);
    // Indexes count from 0, and the insert takes c out of its former parent while its own x stays.
    group.insert(1, c);
    EXPECT_THAT(group.children(), ElementsAre(a, c, b));
    a.toFront();
    b.toBack();
    EXPECT_THAT(group.children(), ElementsAre(b, c, a));
    EXPECT_EQ(c.x(), 7);
    EXPECT_THAT(root.children(), ElementsAre(group));
}

TEST_F(Tree, ARemovedNodeTakesItsChildrenAndTheirWorkAlong) {
    const auto group = Group::create(root);
    const auto text = Text::create(group, {.text = "a", .x = 5});
    // Owned by text, which is removed before any time passes, so it must never fire.
    app->timers.after(10ms, text, [] { FAIL(); });

    group.setRemovable(false);
    group.remove();
    root.remove();
    ASSERT_TRUE(text);
    group.setRemovable(true);
    group.remove();

    app.wait(1s);
    text.setText("b");
    EXPECT_FALSE(text);
    EXPECT_EQ(text.text(), "");
    EXPECT_EQ(text.x(), 0);
    EXPECT_FALSE(square(group, 0, 0));
}

TEST_F(Tree, ADownCastIsChecked) {
    const Node node = square(root, 0, 0);
    EXPECT_TRUE(node.as<Rect>() && node.as<Shape>());
    EXPECT_FALSE(node.as<Text>() || node.as<Group>());
}

TEST_F(Tree, RefusesCyclesAndEndlessDepth) {
    const auto outer = Group::create(root);
    const auto inner = Group::create(outer);
    // Each of these would put a group inside itself or its own descendant. They are refused
    // without effect, so the parents stay as they were.
    inner.insert(outer);
    inner.insert(inner);
    inner.insert(root);
    EXPECT_EQ(outer.parent(), root);
    EXPECT_EQ(inner.parent(), outer);

    Group tower = outer;
    for (int i = 0; i < 1000; ++i) {
        const auto wrapper = Group::create(root);
        wrapper.insert(tower);
        // A refused insert leaves tower under its old parent, so it grows only up to the limit.
        // Inner starts 2 below root, so 1000 rounds could take it to 1002.
        if (tower.parent() == wrapper) tower = wrapper;
    }
    int depth = 0;
    for (Group group = inner; group.parent(); group = group.parent()) ++depth;
    EXPECT_EQ(depth, Group::kMaxDepth);
    EXPECT_FALSE(Group::create(inner));
}

TEST_F(Tree, SurvivesAnyNumber) {
    const auto picture = writePicture("p.png", Qt::red, Qt::blue);
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    for (const double n : {std::nan(""), kInfinity, -kInfinity, 1e300, 1e6, 3000.0, 1e-300, 0.0, -5.0}) {
        const Color color{n, n, n, 1};
        Group parent = Group::create(root);
        // Nesting multiplies the scales: 1e300 twice over exceeds what a double can hold, and
        // 1e-300 twice over falls to zero.
        for (int depth = 0; depth < 50; ++depth) (parent = Group::create(parent)).setScale(n);
        for (const Group& group : {root, parent}) {
            const Node nodes[] = {
                Rect::create(group, {.width = n, .height = n, .cornerRadius = n, .stroke = {n, color}}),
                Rect::create(group, {.width = n, .height = n, .fill = Tiles{picture, n, n}}),
                Circle::create(group, {.radius = n, .fill = Gradient{color, kRed}}),
                Line::create(group, {.points = {{0, 0}, {n, n}}, .stroke = {n}}),
                Text::create(group,
                             {.text = "Ab \xff", .width = n, .height = n, .fontSize = n, .color = color}),
                Image::create(group, picture, {.width = n, .anchor = {n, n}, .tint = color}),
                ScrollView::create(group, {.width = n, .height = n}),
                TextInput::create(group, {.x = n, .width = n, .height = n, .fontSize = n}),
            };
            for (const Node& node : nodes) {
                // For the other kinds the cast gives an empty handle, on which this call does
                // nothing.
                node.as<ScrollView>().scrollTo({.y = n, .time = 50ms});
                app->transitions.to(node, {.time = 50ms, .x = n, .scale = n, .rotation = n});
            }
            app->transitions.to(parent, {.time = 50ms, .scale = n, .rotation = 10});
            for (int step = 0; step < 2; ++step) {
                app.saveFrame(app.dir() / "frame.bmp");
                app.drag({10, 10}, {50, 90}, 20ms);
            }
            for (const Node& node : nodes) {
                // One NaN or infinite term makes the whole sum non-finite, so a single check
                // covers all three getters.
                EXPECT_TRUE(std::isfinite(node.contentBounds().width() + node.x() + node.width())) << n;
            }
        }
        root.removeChildren();
    }
}

TEST_F(Tree, OnlyAVisibleChangeAsksForARepaint) {
    const auto hidden = Group::create(root, {.alpha = 0});
    const auto spinner = square(hidden, 0, 0);
    const auto label = Text::create(root, {.text = "v.1"});
    const auto before = app->scene.revision();

    // None of these four shows: the spinner is in a group with alpha 0, the label is already in
    // front, and its text and place stay the same.
    spinner.setRotation(45);
    label.toFront();
    label.setText("v.1");
    label.setPosition(0, 0);
    EXPECT_EQ(app->scene.revision(), before);
    label.setAlpha(0);
    EXPECT_GT(app->scene.revision(), before);
}

}  // namespace
}  // namespace moon::test
