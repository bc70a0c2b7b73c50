/*
 * Scales, counts, lines up, stacks and animates scene nodes. Rows and columns share one routine,
 * `arrangeAlong`, which reaches width and x or height and y through the member pointers of an
 * `Axis`. Depth sorting reorders the caller's entries and then raises their nodes one by one. The
 * animation keeps its state in a frame callback that cancels itself at the last step.
 */
#include "core/ui/display_utilities.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/frames.h"
#include "platform/log.h"

namespace moon {
namespace {

struct Axis {
    double (Node::*length)() const;
    double (Node::*scaledLength)() const;
    void (Node::*place)(double) const;
    double Anchor::*anchor;
};

constexpr Axis kRow{&Node::width, &Node::scaledWidth, &Node::setX, &Anchor::x};
constexpr Axis kColumn{&Node::height, &Node::scaledHeight, &Node::setY, &Anchor::y};

// `children` must not be empty. Three unscaled children of length 100 with anchors at 0.5, gap 10
// and `Center` give a length of 320, a start at 50 - 160 = -110, and positions -110, 0 and 110.
void arrangeAlong(const Axis& axis, const std::vector<Node>& children, double gap, LineAlign align) {
    const Node& first = children.front();
    double length = (first.*axis.length)();
    for (std::size_t index = 1; index < children.size(); ++index) {
        length += (children[index].*axis.scaledLength)() + gap;
    }

    double position = first.anchor().*axis.anchor * (first.*axis.length)();
    if (align != LineAlign::Start) position -= align == LineAlign::Center ? length / 2 : length;
    for (const Node& child : children) {
        (child.*axis.place)(position);
        position += (child.*axis.scaledLength)() + gap;
    }
}

}  // namespace

void scaleToSize(const Node& node, double size) {
    const double longerSide = std::max(node.width(), node.height());
    // A node of 200 by 100 fitted to 50 gets scale 0.25. One that fits is set back to 1, whatever
    // scale it had.
    node.setScale(longerSide > size ? size / longerSide : 1);
}

void fitWidth(const Node& node, double width) {
    // Unlike in `scaleToSize`, a node that fits keeps its present scale.
    if (node.width() > width) node.setScale(width / node.width());
}

void removeWithDelay(Timers& timers, const Node& node, Milliseconds delay) {
    timers.after(delay, node, [node] { node.remove(); });
}

int count_obj(const Group& root) {
    int count = 0;
    for (const Node& child : root.children()) {
        const auto group = child.as<Group>();
        // A group counts only through its contents, so an empty one adds 0. One image beside a
        // group of two gives 3.
        count += group ? count_obj(group) : 1;
    }
    return count;
}

void arrangeChilds(const Group& group, const ArrangeOptions& options) {
    const std::vector<Node> children = group.children();
    if (children.empty()) return;
    // With both flags set, both passes run and the children form a diagonal.
    if (options.horizontal || !options.vertical) {
        arrangeAlong(kRow, children, options.hshift.value_or(options.shift),
                     options.halign.value_or(options.align));
    }
    if (options.vertical) {
        arrangeAlong(kColumn, children, options.vshift.value_or(options.shift),
                     options.valign.value_or(options.align));
    }
}

void toFront2(const DepthEntry& entry) {
    // Each call passes the node before it, so the order of this list is the order from back to
    // front.
    for (const Node& part : {entry.outLayerUnder, entry.obj, entry.outLayerUpper}) part.toFront();
}

void frontSortZ(std::vector<DepthEntry>& entries) {
    // Entries of equal `z` keep their order, and the later one ends up in front.
    std::ranges::stable_sort(entries, compareZ);
    std::ranges::for_each(entries, toFront2);
}

void transitionFreedom(Frames& frames, const FreeTransitionOptions& options) {
    constexpr double kStep = 100.0 / 3;
    if (!options.obj) return log_message("transitionFreedom: no obj");
    if (!options.param.get || !options.param.set) return log_message("transitionFreedom: no param");

    const double start = (options.obj.*options.param.get)();
    const auto time = static_cast<double>(options.time.count());
    // At least one step, so that a time of 0 divides by nothing and jumps to the target on the
    // first frame. For 150 ms, 4.5 is floored to 4 steps, and the duration becomes floor(37.5) * 4
    // = 148.
    const double steps = std::max(1.0, std::floor(time / kStep));
    const double duration = std::floor(time / steps) * steps;

    // Shared, because the callback has to cancel a subscription that is assigned only after
    // `onFrame` returns.
    const auto stepping = std::make_shared<Subscription>();
    *stepping = frames.onFrame(options.obj, [=, step = 0]() mutable {
        const bool last = ++step >= steps;
        if (last) stepping->cancel();
        // The last step sets the target itself, since step times need not add up to the duration
        // exactly.
        const double value =
            last ? options.target
                 : std::lerp(start, options.target, ease(options.transition, step * kStep / duration));
        (options.obj.*options.param.set)(value);
    });
}

}  // namespace moon
