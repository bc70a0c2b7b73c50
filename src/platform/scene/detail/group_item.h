#pragma once

#include <QImage>
#include <vector>

#include "platform/scene/detail/item.h"
#include "platform/scene/group.h"

namespace moon::detail {

/// The picture that stands in for a group while the group is scaled or turned.
struct Snapshot {
    QImage picture;
    /// What the picture shows, in the group's own coordinates, and its pixels per unit.
    QRectF area;
    double resolution = 0;
    bool stale = true;
};

/// A plain group, or with `clips` the base of those that have a size of their own.
class GroupItem : public Item {
public:
    using Children = std::vector<std::unique_ptr<Item>>;

    explicit GroupItem(Stage& stage, NodeKind kind = NodeKind::Group) : Item(stage, kind) {}
    ~GroupItem() override { GroupItem::expire(); }

    GroupItem* asGroup() override { return this; }
    const Children& children() const { return children_; }
    int depth() const { return parent() ? parent()->depth() + 1 : 0; }

    void append(std::unique_ptr<Item> child);
    /// Moves an item of the tree here, unless that would make a cycle or too deep a tree.
    void insert(std::size_t index, Item& child);
    void destroy(Item& child);

    bool clips() const { return kind() != NodeKind::Group; }
    void setAnchorChildren(bool anchored);

    /// From the children's coordinates to the group's own.
    virtual QTransform fromChildren() const { return {}; }
    const QRectF& childrenBox() const { return extent().box; }

    QRectF box() const override { return clips() ? Item::box() : childrenBox(); }
    QRectF ink() const override { return clips() ? Item::box() : extent().ink; }
    bool contains(QPointF) const override { return false; }
    void endMotion() override;

    /// Paints what lies in front of the children.
    virtual void paintOverlay(const Canvas&) const {}

    Snapshot snapshot;

protected:
    bool anchored() const override { return clips() || anchorChildren_; }
    void expire() override;

private:
    friend class Item;

    struct Extent {
        QRectF box;
        QRectF ink;
    };
    const Extent& extent() const;
    void forgetExtent();

    std::size_t indexOf(const Item& child) const;
    bool canHold(Item& child) const;
    void attach(std::size_t index, std::unique_ptr<Item> child);
    std::unique_ptr<Item> detach(Item& child);

    Children children_;
    bool anchorChildren_ = false;
    mutable std::optional<Extent> extent_;
};

/// Makes a `T` in front of the parent's children. Null when the parent is gone or lies too deep.
template <class T, class... Args>
T* createItem(const Group& parent, Args&&... args) {
    auto* group = itemOf<GroupItem>(parent);
    if (!group || group->depth() >= Group::kMaxDepth) return nullptr;
    auto owned = std::make_unique<T>(group->stage(), std::forward<Args>(args)...);
    T* item = owned.get();
    group->append(std::move(owned));
    return item;
}

/// Gives a new item, which may be null, what its options have of the fields common to all kinds.
template <class Handle, class Options>
Handle placed(Item* item, const Options& options) {
    if (!item) return {};
    auto node = item->handle().as<Handle>();
    if constexpr (requires { options.x; }) node.setPosition(options.x, options.y);
    if constexpr (requires { options.anchor; }) node.setAnchor(options.anchor);
    if constexpr (requires { options.alpha; }) node.setAlpha(options.alpha);
    return node;
}

}  // namespace moon::detail
