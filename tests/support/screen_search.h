#pragma once

#include <vector>

#include "platform/display.h"

namespace moon::test {

/// The nodes other than groups that are shown and lie in the content area or can be scrolled into
/// it, from the back to the front.
std::vector<Node> nodesOnScreen(const Scene& scene);

/// The part of the node's bounds that its clipping ancestors and the content area leave.
Bounds visiblePart(const Scene& scene, const Node& node);

/// Moves the scroll views around the node until its middle is in view, as far as a finger could.
void scrollIntoView(const Node& node);

}  // namespace moon::test
