/*
 * Finds the nodes a user could see or scroll to, tells which part of a node shows now, and scrolls
 * a node into view. The search walks down from the root with a rectangle that shrinks at clipping
 * nodes and grows at scroll views that can move. The other two walk up through a node's parents.
 */
#include "support/screen_search.h"

#include <algorithm>

namespace moon::test {
namespace {

/// A place this close to a scroll view's edge is likely to lie under a bar or an icon.
constexpr double kEdgeShare = 0.1;

Bounds overlap(const Bounds& a, const Bounds& b) {
    // Bounds that do not meet come out inverted: 0 to 10 and 20 to 30 give left 20 and right 10.
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

/// `reach` is the part of the screen's plane whose content can come into view.
void collect(const Node& node, Bounds reach, std::vector<Node>& found) {
    // A hidden or fully transparent node takes its whole subtree with it.
    if (!node.visible() || node.alpha() == 0) return;
    // A plain group does not clip its children, so its own bounds say nothing about what can be
    // reached.
    if (node.kind() != NodeKind::Group) {
        reach = overlap(reach, node.contentBounds());
        if (reach.empty()) return;
    }
    // Comes after the clipping above, so a scroll view that is itself out of reach is dropped
    // before its content can widen the area. A locked view cannot move and just clips.
    if (const auto view = node.as<ScrollView>(); view && !view.locked()) {
        const Point start = view.localToContent({0, 0});
        const Point end = view.localToContent({view.scrollSize().width, view.scrollSize().height});
        if (view.axes() != ScrollAxes::Vertical) {
            reach.left = std::min(reach.left, start.x);
            reach.right = std::max(reach.right, end.x);
        }
        if (view.axes() != ScrollAxes::Horizontal) {
            reach.top = std::min(reach.top, start.y);
            reach.bottom = std::max(reach.bottom, end.y);
        }
    }
    if (!node.as<Group>()) found.push_back(node);
    for (const Node& child : node.as<Group>().children()) collect(child, reach, found);
}

/// The content position along one axis that shows `place` well within a view of this length.
double positionShowing(double place, double position, double length) {
    const double inView = place + position;
    const bool comfortable = inView >= kEdgeShare * length && inView <= (1 - kEdgeShare) * length;
    // With a length of 100 and position 0, a place at 150 lies outside 10 to 90, so the position
    // becomes 50 - 150 = -100, which puts it in the middle. A place at 40 leaves the position
    // alone.
    return comfortable ? position : length / 2 - place;
}

}  // namespace

std::vector<Node> nodesOnScreen(const Scene& scene) {
    std::vector<Node> found;
    collect(scene.root(), {0, 0, scene.width(), scene.height()}, found);
    return found;
}

Bounds visiblePart(const Scene& scene, const Node& node) {
    // Unlike the search, this takes scroll views as they stand now, so a node that is scrolled
    // away gives empty bounds.
    Bounds part = overlap(node.contentBounds(), {0, 0, scene.width(), scene.height()});
    for (Group group = node.parent(); group; group = group.parent()) {
        if (group.kind() != NodeKind::Group) part = overlap(part, group.contentBounds());
    }
    return part;
}

void scrollIntoView(const Node& node) {
    // Goes from the innermost view outwards. The node's bounds are read again at each step, since
    // scrolling an inner view has moved it.
    for (Group group = node.parent(); group; group = group.parent()) {
        const auto view = group.as<ScrollView>();
        if (!view || view.locked()) continue;
        const Point place = view.contentToLocal(node.contentBounds().center());
        const Point present = view.contentPosition();
        // Near the ends of the content the limits win, so the node may end up off the middle.
        const Point wanted = view.clamped({positionShowing(place.x, present.x, view.width()),
                                           positionShowing(place.y, present.y, view.height())});
        if (view.axes() != ScrollAxes::Vertical) view.scrollTo({.x = wanted.x});
        if (view.axes() != ScrollAxes::Horizontal) view.scrollTo({.y = wanted.y});
    }
}

}  // namespace moon::test
