#pragma once

#include <optional>
#include <vector>

#include "platform/scene/easing.h"
#include "platform/scene/group.h"
#include "platform/timers.h"

namespace moon {

class Frames;

/// Fits the node into a square of that size, without ever enlarging it.
void scaleToSize(const Node& node, double size);

/// Shrinks the node evenly until it is no wider than that.
void fitWidth(const Node& node, double width);

void removeWithDelay(Timers& timers, const Node& node, Milliseconds delay = 1s);

/// The nodes below `root` that are no groups.
int count_obj(const Group& root);

/// Which part of a row or column lies on its group's origin.
enum class LineAlign { Start, Center, End };

struct ArrangeOptions {
    /// With neither, the children form a row.
    bool horizontal = false;
    bool vertical = false;
    /// The gap between children; `hshift` and `vshift` override it for one direction.
    double shift = 0;
    std::optional<double> hshift;
    std::optional<double> vshift;
    LineAlign align = LineAlign::Center;
    std::optional<LineAlign> halign;
    std::optional<LineAlign> valign;
};

/// Lays the children out one after another.
void arrangeChilds(const Group& group, const ArrangeOptions& options = {});

/// An object with the nodes that belong just behind and just in front of it. Any may be missing.
struct DepthEntry {
    double z = 0;
    Node outLayerUnder;
    Node obj;
    Node outLayerUpper;
};

inline bool compareZ(const DepthEntry& a, const DepthEntry& b) {
    return a.z > b.z;
}
void toFront2(const DepthEntry& entry);
/// Sorts the entries, farthest first, and stacks them so that the smallest `z` is in front.
void frontSortZ(std::vector<DepthEntry>& entries);

/// A numeric property of a node: `{&Node::x, &Node::setX}`.
struct NodeProperty {
    double (Node::*get)() const;
    void (Node::*set)(double) const;
};

struct FreeTransitionOptions {
    Node obj;
    NodeProperty param;
    Milliseconds time;
    double target;
    Easing transition = Easing::Linear;
};

/// Animates by frames and not by the clock. Each frame counts as a thirtieth of a second, so at
/// sixty frames a second it takes half the given time.
void transitionFreedom(Frames& frames, const FreeTransitionOptions& options);

}  // namespace moon
