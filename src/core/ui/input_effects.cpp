/*
 * Attaches touch and wheel listeners to nodes and scroll views. Both wheel listeners scroll
 * through `scrollByWheel` and differ only in their answer, which decides whether the turn travels
 * on.
 */
#include "core/ui/input_effects.h"

#include "platform/timers.h"

namespace moon {
namespace {

constexpr double kPressedScale = 0.9;
constexpr Milliseconds kPressTime = 150ms;

void scrollByWheel(const ScrollView& view, const WheelEvent& turn) {
    if (view.locked()) return;
    Point position = view.contentPosition();
    position.y -= turn.scrollY;
    // The position is clamped before scrolling, so a turn past either end stops there. Only y is
    // given.
    view.scrollTo({.y = view.clamped(position).y});
}

}  // namespace

void click(Timers& timers, const Node& node) {
    // The timer lives in the listener, so each node has its own guard against a second press.
    node.onTouch([&timers, node, release = Timer()](const TouchEvent& touch) mutable {
        // A second press must not take the shrunken scale for the one to return to.
        if (touch.phase != TouchPhase::Began || release.pending()) return false;
        const double xScale = node.xScale();
        const double yScale = node.yScale();
        // Both scales are multiplied, so a node stretched to 2 by 1 shrinks to 1.8 by 0.9 and
        // keeps its shape.
        node.setScale(xScale * kPressedScale, yScale * kPressedScale);
        release = timers.after(kPressTime, node, [=] { node.setScale(xScale, yScale); });
        return false;
    });
}

void addScrollAreaListener(const ScrollView& view) {
    view.onWheel([view](const WheelEvent& turn) {
        scrollByWheel(view, turn);
        return false;
    });
}

void addScrollMenuListener(const ScrollView& view) {
    view.onWheel([view](const WheelEvent& turn) {
        scrollByWheel(view, turn);
        return true;
    });
}

}  // namespace moon
