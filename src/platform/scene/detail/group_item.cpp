/*
 * Keeps a group's children and their order, and derives the group's extent from them. insert()
 * moves an item by detaching it from its old parent and attaching it here, once canHold() has
 * ruled out cycles, foreign stages and excess depth. The extent is computed on demand and cached
 * until forgetExtent() drops it.
 */
#include "platform/scene/detail/group_item.h"

namespace moon::detail {
namespace {

/// How many levels lie below the item.
int levelsBelow(Item& item) {
    int levels = 0;
    if (const GroupItem* group = item.asGroup()) {
        for (const auto& child : group->children()) levels = std::max(levels, 1 + levelsBelow(*child));
    }
    return levels;
}

}  // namespace

void GroupItem::append(std::unique_ptr<Item> child) {
    attach(children_.size(), std::move(child));
}

void GroupItem::insert(std::size_t index, Item& child) {
    // The parent is compared first because indexOf() needs a child of this group to stop at. An
    // index past the end means the last place.
    const bool alreadyThere =
        child.parent_ == this && indexOf(child) == std::min(index, children_.size() - 1);
    // The index applies after removal: in A B C, moving A to 2 gives B C A.
    if (!alreadyThere && canHold(child)) attach(index, child.parent_->detach(child));
}

void GroupItem::destroy(Item& child) {
    const std::unique_ptr<Item> removed = detach(child);
    removed->expire();
}

void GroupItem::setAnchorChildren(bool anchored) {
    if (std::exchange(anchorChildren_, anchored) != anchored) reshaped();
}

void GroupItem::endMotion() {
    Item::endMotion();
    if (!inMotion()) snapshot = {};
}

void GroupItem::expire() {
    if (!self_) return;
    Item::expire();
    for (const auto& child : children_) child->expire();
}

const GroupItem::Extent& GroupItem::extent() const {
    if (extent_) return *extent_;
    Extent extent;
    for (const auto& child : children_) {
        // An empty group has a place but no extent.
        if (!child->boxInParent().isNull()) extent.box |= child->boxInParent();
        // Ink is joined apart from the box, as a child may paint beyond its box.
        if (!child->inkInParent().isNull()) extent.ink |= child->inkInParent();
    }
    return extent_.emplace(extent);
}

void GroupItem::forgetExtent() {
    extent_.reset();
    mapped_.reset();
}

std::size_t GroupItem::indexOf(const Item& child) const {
    // From the front, where most changes happen.
    std::size_t index = children_.size() - 1;
    while (children_[index].get() != &child) --index;
    return index;
}

bool GroupItem::canHold(Item& child) const {
    if (child.parent_ == this) return true;
    if (&child.stage() != &stage()) return false;
    for (const Item* ancestor = this; ancestor; ancestor = ancestor->parent_) {
        if (ancestor == &child) return false;
    }
    // The whole subtree must fit: a group that holds one leaf has one level below it, so at depth
    // 3 it reaches depth 4.
    return depth() + 1 + levelsBelow(child) <= Group::kMaxDepth;
}

void GroupItem::attach(std::size_t index, std::unique_ptr<Item> child) {
    Item& item = *child;
    item.parent_ = this;
    children_.insert(children_.begin() + std::min(index, children_.size()), std::move(child));
    item.reshaped();
}

std::unique_ptr<Item> GroupItem::detach(Item& child) {
    // Must run while the child still has its parent; attach() likewise calls it only after linking
    // the two.
    child.reshaped();
    const auto place = children_.begin() + indexOf(child);
    std::unique_ptr<Item> owned = std::move(*place);
    children_.erase(place);
    child.parent_ = nullptr;
    return owned;
}

}  // namespace moon::detail
