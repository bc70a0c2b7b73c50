#pragma once

#include <vector>

#include "platform/scene/group.h"

namespace moon {

/// Moves down by `by` whatever shows in `parent` with its top edge at or below `top`, so that
/// something drawn above them covers nothing, and gives back what it moved. With `slack`, a node
/// whose top is up to that much higher counts too, if its middle lies below `top`.
std::vector<Node> makeRoomBelow(const Group& parent, double top, double by, double slack = 0);

/// Where a cover that spans `top` to `bottom` in `parent`'s coordinates must end so that it cuts no
/// rectangle of `parent` in two: past the bottom of one that it would, unless that one is taller
/// than the cover, such as a background. `cover` itself is passed over.
double bottomPastCutRects(const Group& parent, const Node& cover, double top, double bottom);

}  // namespace moon
