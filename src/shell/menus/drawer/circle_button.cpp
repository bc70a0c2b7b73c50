/*
 * Draws a menu row as a round button and tells where that button rests. Drawing and bounds take
 * the centre from the same function, so the two agree. The caller gets an outer group to move,
 * while a tap scales the group inside it and starts the row's action a little later.
 */
#include "shell/menus/drawer/circle_button.h"

#include "core/main.h"
#include "core/ui/interface_kit.h"
#include "platform/display.h"
#include "platform/scene/transitions.h"
#include "shell/menus/drawer/row_view.h"

namespace moon {
namespace {

constexpr Milliseconds kActionDelay = 200ms;
constexpr Milliseconds kPressTime = 100ms;
constexpr Milliseconds kReleaseDelay = 500ms;
constexpr Milliseconds kReleaseTime = 140ms;
constexpr double kShadowAlpha = 0.8;

// The first two run at once and the last two wait 500 ms, so the button stays swollen when the
// action starts at 200 ms.
void playPress(Transitions& transitions, const Node& face, const Node& shadow) {
    transitions.to(face, {.time = kPressTime, .scale = 1.1, .easing = Easing::OutQuad});
    transitions.to(shadow, {.time = kPressTime, .scale = 1.3, .alpha = 0.5, .easing = Easing::OutQuad});
    transitions.to(face, {.time = kReleaseTime, .delay = kReleaseDelay, .scale = 1});
    transitions.to(shadow, {.time = kPressTime, .delay = kReleaseDelay, .scale = 1, .alpha = kShadowAlpha});
}

double radiusOf(const DrawerGeometry& geometry) {
    return 0.65 * geometry.rowHeight();
}

/// Of the shadow, which is wider than the circle.
double sizeOf(const DrawerGeometry& geometry) {
    return 1.2 * 2 * radiusOf(geometry);
}

// The button's centre, set so that the shadow touches the corner: with a longer screen side of
// 1000, rowHeight is 75, the radius 48.75 and the size 117, which puts the centre 58.5 from both
// edges. A negative shiftY lifts it.
Point homeOf(const DrawerGeometry& geometry, const MenuRow& row) {
    const double size = sizeOf(geometry);
    return {geometry.screen.real_sw - size / 2, geometry.screen.sh - size / 2 + row.shiftY};
}

}  // namespace

Group drawCircleButton(Main& m, const DrawerGeometry& geometry, const Group& parent, const MenuRow& row) {
    const double radius = radiusOf(geometry);
    const double size = sizeOf(geometry);
    const Point home = homeOf(geometry, row);
    Group button = Group::create(parent, {.x = home.x, .y = home.y});
    // The press scales this inner group, so that the drawer can move the outer one meanwhile.
    const Group face = Group::create(button);
    const Image shadow = m.zr_interface.newImage(face, "circleShadow.png",
                                                 {.width = size, .height = size, .alpha = kShadowAlpha});
    Circle::create(face, {.radius = radius, .fill = Gradient{Color::grey(0.9), Color::grey(0.6)}});
    drawShippedIcon(m, face, row, 0.85 * 2 * radius);

    // The handler copies the listener, because the drawer may replace its rows while this button
    // is still on show.
    button.onTap([&m, face, shadow, action = row.listener] {
        if (action) m.timers.after(kActionDelay, action);
        playPress(m.transitions, face, shadow);
    });
    return button;
}

// Measured by the circle alone, without the shadow's margin.
Bounds circleButtonBounds(const DrawerGeometry& geometry, const MenuRow& row) {
    const double radius = radiusOf(geometry);
    const Point home = homeOf(geometry, row);
    return {home.x - radius, home.y - radius, home.x + radius, home.y + radius};
}

}  // namespace moon
