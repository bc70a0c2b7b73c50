#pragma once

#include <cstdint>
#include <memory>

#include "platform/listeners.h"
#include "platform/scene/geometry.h"

namespace moon {

namespace detail {
class Item;
}

class Group;
struct TapEvent;
struct TouchEvent;
struct WheelEvent;

enum class NodeKind {
    Gone,
    Group,
    Container,
    ScrollView,
    Rect,
    Circle,
    Line,
    Text,
    Image,
    Switch,
    SheetButton,
    TextInput,
};

/// A weak handle to a display object, cheap to copy into a lambda. The scene owns the object. Once
/// it is removed the handle is *gone*: setters do nothing and getters give a default.
///
/// Every number is safe to pass: a setter ignores NaN and clamps what is too large to matter.
class Node {
public:
    Node() = default;

    explicit operator bool() const { return !item_.expired(); }

    /// Timers, transitions and requests given a node as their owner end when it is removed.
    operator Owner() const { return Owner(item_); }

    /// Never repeats within a scene and outlasts the removal. Zero for a handle that never had a node.
    std::uint64_t id() const { return id_; }
    friend bool operator==(const Node& a, const Node& b) { return a.id_ == b.id_; }

    NodeKind kind() const;
    static constexpr bool covers(NodeKind kind) { return kind != NodeKind::Gone; }

    /// The same node as a `Handle`, or a gone handle when it is of another kind.
    template <class Handle>
    Handle as() const {
        Handle handle;
        if (Handle::covers(kind())) static_cast<Node&>(handle) = *this;
        return handle;
    }

    // Place, in the parent's coordinates.

    double x() const;
    double y() const;
    Point position() const { return {x(), y()}; }
    void setX(double x) const;
    void setY(double y) const;
    void setPosition(double x, double y) const;
    void setPosition(Point point) const { setPosition(point.x, point.y); }
    void moveBy(double dx, double dy) const { setPosition(x() + dx, y() + dy); }

    /// The centre by default. A plain group ignores it until `Group::setAnchorChildren`.
    Anchor anchor() const;
    void setAnchor(Anchor anchor) const;

    /// The size before scaling. A plain group's is that of its children's bounds, and cannot be set.
    double width() const;
    double height() const;
    void setWidth(double width) const;
    void setHeight(double height) const;
    void setSize(double width, double height) const;

    double xScale() const;
    double yScale() const;
    void setXScale(double scale) const;
    void setYScale(double scale) const;
    void setScale(double xScale, double yScale) const;
    void setScale(double scale) const { setScale(scale, scale); }

    /// The size times the node's own scale, never negative.
    double scaledWidth() const;
    double scaledHeight() const;

    /// Degrees, clockwise.
    double rotation() const;
    void setRotation(double degrees) const;

    /// The upright box around the node on the screen, after every ancestor's transform.
    Bounds contentBounds() const;

    /// Between the screen and the node's own coordinates, whose origin is the centre of a shape and
    /// the origin of a group's children.
    Point localToContent(Point local) const;
    Point contentToLocal(Point content) const;

    // Visibility. A hidden or fully transparent node takes no input, and neither do its children.

    /// Clamped to 0..1, and multiplied into the children's.
    double alpha() const;
    void setAlpha(double alpha) const;
    bool visible() const;
    void setVisible(bool visible) const;

    /// True when neither the node nor any ancestor is hidden or fully transparent.
    bool shown() const;

    /// Lets the node take input even while it is hidden or fully transparent.
    bool hitTestable() const;
    void setHitTestable(bool hitTestable) const;

    // The tree. Later children lie in front of earlier ones.

    Group parent() const;
    void toFront() const;
    void toBack() const;

    /// Removes the node with all it holds. Safe from inside any listener, its own included.
    void remove() const;

    /// While false, `remove` does nothing; the node still goes with its parent.
    void setRemovable(bool removable) const;

    // Input. An event visits the nodes under the finger from the front to the back, each group
    // after its children, until one consumes it. Touches and taps are separate events: consuming a
    // touch does not stop the tap that follows it. Listeners go with their node.

    Subscription onTouch(Listener<TouchEvent> listener) const;
    Subscription onTap(Listener<TapEvent> listener) const;
    Subscription onWheel(Listener<WheelEvent> listener) const;

    /// Runs `action` on every tap, and consumes the tap.
    Subscription onTap(std::function<void()> action) const;

    /// Consumes every touch, tap and wheel turn, as a window's backdrop does.
    void swallowInput() const;

    /// Sends the rest of the present touch to this node alone, wherever the finger goes. The focus
    /// ends with the touch.
    void takeTouchFocus() const;
    void releaseTouchFocus() const;
    bool hasTouchFocus() const;

private:
    friend class detail::Item;

    std::weak_ptr<detail::Item> item_;
    std::uint64_t id_ = 0;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// Events give their places in screen coordinates. `target` is the node whose listener is called.
struct TouchEvent {
    TouchPhase phase = TouchPhase::Began;
    double x = 0;
    double y = 0;
    double xStart = 0;
    double yStart = 0;
    Node target;

    bool finished() const { return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled; }
};

/// Follows the end of a touch that stayed where it began, however long it lasted.
struct TapEvent {
    double x = 0;
    double y = 0;
    /// 2 for the second tap of a double tap.
    int count = 1;
    Node target;
};

struct WheelEvent {
    double x = 0;
    double y = 0;
    /// In content units; positive asks for what lies further down.
    double scrollY = 0;
    Node target;
};

}  // namespace moon

template <>
struct std::hash<moon::Node> {
    std::size_t operator()(const moon::Node& node) const noexcept { return node.id(); }
};
