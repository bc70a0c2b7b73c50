#pragma once

#include <QTransform>
#include <optional>

#include "platform/scene/detail/convert.h"
#include "platform/scene/node.h"

namespace moon::detail {

class GroupItem;
class Stage;
struct Canvas;

struct Placement {
    double x = 0;
    double y = 0;
    double xScale = 1;
    double yScale = 1;
    double rotation = 0;
    Anchor anchor;

    bool operator==(const Placement&) const = default;
};

/// The display object behind a `Node`, owned by its parent. Any listener may destroy any item, so
/// code that calls listeners holds handles, and looks the item up again afterwards.
class Item {
public:
    Item(Stage& stage, NodeKind kind);
    virtual ~Item() = default;
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    /// Null when the handle is gone.
    static Item* of(const Node& node) { return node.item_.lock().get(); }
    Node handle() const;

    Stage& stage() const { return stage_; }
    NodeKind kind() const { return kind_; }
    GroupItem* parent() const { return parent_; }
    virtual GroupItem* asGroup() { return nullptr; }

    const Placement& placement() const { return placement_; }
    void setPlacement(const Placement& wanted);
    double alpha() const { return alpha_; }
    void setAlpha(double alpha);
    bool visible() const { return visible_; }
    void setVisible(bool visible);

    /// Whether the item itself can be seen, and whether it can with all its ancestors.
    bool drawn() const { return visible_ && alpha_ > 0; }
    bool shown() const;

    /// The item's extent in its own coordinates.
    virtual QRectF box() const { return centered(size_); }
    /// A side that is NaN stays as it is.
    virtual void resize(double width, double height);

    /// All that painting may touch, in the item's own coordinates.
    virtual QRectF ink() const { return box(); }

    const QTransform& toParent() const { return mapped().transform; }
    const QRectF& boxInParent() const { return mapped().box; }
    const QRectF& inkInParent() const { return mapped().ink; }
    QTransform toContent() const;

    /// Whether a point in its own coordinates is on the item itself, its children aside.
    virtual bool contains(QPointF point) const { return box().contains(point); }

    /// Paints the item itself, behind its children.
    virtual void paint(const Canvas&) const {}

    /// While an item is being scaled or turned, painting trades sharpness for speed. `peakScale` is
    /// the largest scale that it will reach.
    void beginMotion(double peakScale);
    virtual void endMotion();
    bool inMotion() const { return motions_ > 0; }
    double peakScale() const { return peakScale_; }

    bool hitTestable = false;
    bool removable = true;
    Listeners<TouchEvent> touchListeners;
    Listeners<TapEvent> tapListeners;
    Listeners<WheelEvent> wheelListeners;

protected:
    /// The size as it was set.
    QSizeF size() const { return size_; }
    virtual bool anchored() const { return true; }

    /// The item looks different, or also has another extent or place.
    void restyled();
    void reshaped();

    /// Makes every handle read as gone, before any destructor can run a listener's captures.
    virtual void expire() { self_.reset(); }

private:
    friend class GroupItem;

    struct Mapped {
        QTransform transform;
        QRectF box;
        QRectF ink;
    };
    const Mapped& mapped() const;

    Stage& stage_;
    NodeKind kind_;
    std::uint64_t id_;
    /// Owns nothing: it is what handles watch.
    std::shared_ptr<Item> self_;
    GroupItem* parent_ = nullptr;

    Placement placement_;
    QSizeF size_{0, 0};
    double alpha_ = 1;
    bool visible_ = true;
    int motions_ = 0;
    double peakScale_ = 1;
    mutable std::optional<Mapped> mapped_;
};

/// The node's item if it is a `T`, else null.
template <class T = Item>
T* itemOf(const Node& node) {
    return dynamic_cast<T*>(Item::of(node));
}

/// What `get` gives for the node's item, or a default value when the node is gone.
template <class T = Item, class Get>
auto read(const Node& node, Get get) {
    using Value = std::decay_t<std::invoke_result_t<Get, T&>>;
    T* item = itemOf<T>(node);
    return item ? Value(std::invoke(get, *item)) : Value{};
}

}  // namespace moon::detail
