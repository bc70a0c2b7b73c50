/*
 * Carries out the group and container handles' calls on the GroupItem behind them, which holds the
 * children from back to front.
 */
#include "platform/scene/group.h"

#include "platform/scene/detail/group_item.h"

namespace moon {

using namespace detail;

Group Group::create(const Group& parent, const GroupOptions& options) {
    return placed<Group>(createItem<GroupItem>(parent), options);
}

// The child count is one past the last index, which is the front.
void Group::insert(const Node& child) const {
    insert(childCount(), child);
}

void Group::insert(std::size_t index, const Node& child) const {
    auto* group = itemOf<GroupItem>(*this);
    // Testing `child` first is what allows Item::of() to be dereferenced.
    if (group && child) group->insert(index, *Item::of(child));
}

std::size_t Group::childCount() const {
    return read<GroupItem>(*this, [](GroupItem& group) { return group.children().size(); });
}

Node Group::child(std::size_t index) const {
    // A gone group counts 0 children, so no index passes the test and the null item is never
    // reached.
    return index < childCount() ? itemOf<GroupItem>(*this)->children()[index]->handle() : Node();
}

std::vector<Node> Group::children() const {
    std::vector<Node> nodes;
    if (const auto* group = itemOf<GroupItem>(*this)) {
        for (const auto& child : group->children()) nodes.push_back(child->handle());
    }
    return nodes;
}

void Group::removeChildren() const {
    // Walks a copy of the handles, since each removal changes the group's own list. Every handle
    // is tried once, so a child that refuses removal stays and the loop still ends.
    for (auto nodes = children(); !nodes.empty(); nodes.pop_back()) nodes.back().remove();
}

Bounds Group::childrenBounds() const {
    return toBounds(read<GroupItem>(*this, &GroupItem::childrenBox));
}

void Group::setAnchorChildren(bool anchored) const {
    if (auto* group = itemOf<GroupItem>(*this)) group->setAnchorChildren(anchored);
}

Container Container::create(const Group& parent, const ContainerOptions& options) {
    auto container = placed<Container>(createItem<GroupItem>(parent, NodeKind::Container), options);
    // Does nothing when the parent was gone, as the handle is then gone too.
    container.setSize(options.width, options.height);
    return container;
}

}  // namespace moon
