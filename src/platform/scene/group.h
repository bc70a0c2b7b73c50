#pragma once

#include <vector>

#include "platform/scene/node.h"

namespace moon {

struct GroupOptions {
    double x = 0;
    double y = 0;
    double alpha = 1;
};

/// Holds other nodes, and moves, scales, turns and fades them about its origin.
///
/// Every kind of node is made by a `create` that takes the parent first and puts the new node in
/// front of its siblings. Under a parent that is gone it gives a gone handle.
class Group : public Node {
public:
    /// Nothing lies deeper in the tree than this.
    static constexpr int kMaxDepth = 100;

    static Group create(const Group& parent, const GroupOptions& options = {});
    static constexpr bool covers(NodeKind kind) {
        return kind == NodeKind::Group || kind == NodeKind::Container || kind == NodeKind::ScrollView;
    }

    /// Moves `child` here from wherever it is, in front of the others or to `index` (0 is the back).
    /// It keeps its x and y. Does nothing if that would make a cycle or too deep a tree.
    void insert(const Node& child) const;
    void insert(std::size_t index, const Node& child) const;

    std::size_t childCount() const;
    Node child(std::size_t index) const;

    /// From the back to the front.
    std::vector<Node> children() const;

    void removeChildren() const;

    /// The box around all children, hidden ones included, in the group's own coordinates.
    Bounds childrenBounds() const;

    /// Makes a plain group stand by its anchor on its children's bounds, as a shape does.
    void setAnchorChildren(bool anchored) const;
};

struct ContainerOptions {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    Anchor anchor;
    double alpha = 1;
};

/// A group of a set size that clips its children, for drawing and for input. Their origin is its centre.
class Container : public Group {
public:
    static Container create(const Group& parent, const ContainerOptions& options);
    static constexpr bool covers(NodeKind kind) { return kind == NodeKind::Container; }
};

}  // namespace moon
