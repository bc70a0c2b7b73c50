/*
 * Both functions look only at the direct children of `parent`; one shifts nodes in place, the
 * other just computes a limit.
 */
#include "core/ui/room.h"

namespace moon {

std::vector<Node> makeRoomBelow(const Group& parent, double top, double by, double slack) {
    std::vector<Node> moved;
    for (const Node& node : parent.children()) {
        const Bounds bounds = node.contentBounds();
        // With `top` 100 and `slack` 10, a node from 95 to 115 moves, as its middle is 105; one
        // from 95 to 103 has its middle at 99 and stays.
        const bool below = bounds.top >= top || (bounds.top >= top - slack && bounds.center().y >= top);
        if (!node.visible() || !below) continue;
        node.moveBy(0, by);
        moved.push_back(node);
    }
    return moved;
}

double bottomPastCutRects(const Group& parent, const Node& cover, double top, double bottom) {
    for (const Node& node : parent.children()) {
        if (node.kind() != NodeKind::Rect || node == cover || !node.visible()) continue;
        const double height = node.scaledHeight();
        const double nodeTop = node.y() - node.anchor().y * height;
        const bool cut = nodeTop < bottom && nodeTop + height > bottom;
        if (cut && height < bottom - top) bottom = nodeTop + height;
    }
    return bottom;
}

}  // namespace moon
