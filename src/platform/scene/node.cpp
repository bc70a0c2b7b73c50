/*
 * Carries out the calls of the weak node handle by resolving it to its Item, with a default or no
 * effect once that is gone. Position, anchor, scale and rotation share one Placement, which
 * setters copy, change in a single field and hand back whole. Conversions to and from the screen
 * go through the item's transform, while listeners are kept in the item and touch focus in the
 * stage's finger. Methods are const even where they change the node, because the handle itself
 * stays the same.
 */
#include "platform/scene/node.h"

#include <limits>

#include "platform/scene/detail/stage.h"

namespace moon {

using detail::Item;
using detail::Placement;
using detail::read;

namespace {

// Marks a side that resize() is to leave alone, as setters ignore NaN: setWidth(50) asks for 50 by
// NaN and keeps the height.
constexpr double kUnchanged = std::numeric_limits<double>::quiet_NaN();

// A gone handle reads as a default Placement.
Placement placementOf(const Node& node) {
    const Item* item = Item::of(node);
    return item ? item->placement() : Placement{};
}

// Changes one field in a copy and gives the whole back through setPlacement(), so that the item
// handles every change itself instead of having its state written from outside.
template <class Value>
void place(const Node& node, Value Placement::*field, Value value) {
    Item* item = Item::of(node);
    if (!item) return;
    Placement placement = item->placement();
    placement.*field = value;
    item->setPlacement(placement);
}

// A group's local coordinates are those of its children, so they are first brought into the item's
// own frame and then to the screen. The order matters: in Qt, `a * b` applies `a` first. Other
// nodes need only the second step.
QTransform localToContentOf(const Node& node) {
    return read(node, [](Item& item) {
        return item.asGroup() ? item.asGroup()->fromChildren() * item.toContent() : item.toContent();
    });
}

// `listeners` picks the list in the item that fits the event. The lists belong to the item, which
// is why listeners go with their node.
template <class Event>
Subscription listen(const Node& node, Listeners<Event> Item::*listeners, Listener<Event> listener) {
    return read(node, [&](Item& item) { return (item.*listeners).add({}, std::move(listener)); });
}

}  // namespace

NodeKind Node::kind() const {
    return read(*this, &Item::kind);
}

double Node::x() const {
    return placementOf(*this).x;
}

double Node::y() const {
    return placementOf(*this).y;
}

void Node::setX(double x) const {
    place(*this, &Placement::x, x);
}

void Node::setY(double y) const {
    place(*this, &Placement::y, y);
}

// The coordinates are set one after the other, so the item is placed twice.
void Node::setPosition(double x, double y) const {
    setX(x);
    setY(y);
}

Anchor Node::anchor() const {
    return placementOf(*this).anchor;
}

void Node::setAnchor(Anchor anchor) const {
    place(*this, &Placement::anchor, anchor);
}

double Node::width() const {
    return read(*this, &Item::box).width();
}

double Node::height() const {
    return read(*this, &Item::box).height();
}

void Node::setWidth(double width) const {
    setSize(width, kUnchanged);
}

void Node::setHeight(double height) const {
    setSize(kUnchanged, height);
}

void Node::setSize(double width, double height) const {
    if (Item* item = Item::of(*this)) item->resize(width, height);
}

double Node::xScale() const {
    return placementOf(*this).xScale;
}

double Node::yScale() const {
    return placementOf(*this).yScale;
}

void Node::setXScale(double scale) const {
    place(*this, &Placement::xScale, scale);
}

void Node::setYScale(double scale) const {
    place(*this, &Placement::yScale, scale);
}

void Node::setScale(double xScale, double yScale) const {
    setXScale(xScale);
    setYScale(yScale);
}

// The absolute value covers mirrored nodes: a width of 100 at a scale of -2 gives 200.
double Node::scaledWidth() const {
    return width() * std::abs(xScale());
}

double Node::scaledHeight() const {
    return height() * std::abs(yScale());
}

double Node::rotation() const {
    return placementOf(*this).rotation;
}

void Node::setRotation(double degrees) const {
    place(*this, &Placement::rotation, degrees);
}

Bounds Node::contentBounds() const {
    // mapRect() gives the upright rectangle around the mapped box, so a turned node reports more
    // than its own size: 100 by 100 at 45 degrees spans about 141 each way.
    const QRectF bounds = read(*this, [](Item& item) { return item.toContent().mapRect(item.box()); });
    return detail::toBounds(detail::finite(bounds));
}

Point Node::localToContent(Point local) const {
    return detail::toPoint(localToContentOf(*this).map(detail::toQt(local)));
}

Point Node::contentToLocal(Point content) const {
    // QTransform gives the identity when it cannot be inverted, as with a scale of 0, and the
    // point then comes back unchanged.
    return detail::toPoint(localToContentOf(*this).inverted().map(detail::toQt(content)));
}

double Node::alpha() const {
    return read(*this, &Item::alpha);
}

void Node::setAlpha(double alpha) const {
    if (Item* item = Item::of(*this)) item->setAlpha(alpha);
}

bool Node::visible() const {
    return read(*this, &Item::visible);
}

void Node::setVisible(bool visible) const {
    if (Item* item = Item::of(*this)) item->setVisible(visible);
}

bool Node::shown() const {
    return read(*this, &Item::shown);
}

bool Node::hitTestable() const {
    return read(*this, &Item::hitTestable);
}

void Node::setHitTestable(bool hitTestable) const {
    if (Item* item = Item::of(*this)) item->hitTestable = hitTestable;
}

// An item without a parent gives a gone group, just as a gone handle does, so callers may go on to
// use the result unchecked.
Group Node::parent() const {
    const Item* parent = read(*this, &Item::parent);
    return parent ? parent->handle().as<Group>() : Group();
}

// Inserting a node into the parent it already has only changes its place among the siblings.
// Without a parent, the insert falls on a gone group and has no effect.
void Node::toFront() const {
    parent().insert(*this);
}

void Node::toBack() const {
    parent().insert(0, *this);
}

void Node::remove() const {
    Item* item = Item::of(*this);
    // Destruction goes through the parent, so an item that has none stays.
    if (item && item->removable && item->parent()) item->parent()->destroy(*item);
}

void Node::setRemovable(bool removable) const {
    if (Item* item = Item::of(*this)) item->removable = removable;
}

Subscription Node::onTouch(Listener<TouchEvent> listener) const {
    return listen(*this, &Item::touchListeners, std::move(listener));
}

Subscription Node::onTap(Listener<TapEvent> listener) const {
    return listen(*this, &Item::tapListeners, std::move(listener));
}

Subscription Node::onWheel(Listener<WheelEvent> listener) const {
    return listen(*this, &Item::wheelListeners, std::move(listener));
}

Subscription Node::onTap(std::function<void()> action) const {
    // Returning true is what consumes the tap, and it does so even when the action is empty.
    return onTap([action = std::move(action)](const TapEvent&) {
        if (action) action();
        return true;
    });
}

// Stops only what would be visited after this node: its children and whatever lies in front still
// get the event first.
void Node::swallowInput() const {
    onTouch([](const TouchEvent&) { return true; });
    onTap([](const TapEvent&) { return true; });
    onWheel([](const WheelEvent&) { return true; });
}

void Node::takeTouchFocus() const {
    if (Item* item = Item::of(*this)) item->stage().finger.setFocus(*this);
}

void Node::releaseTouchFocus() const {
    // Only the holder can give the focus up, so a call on another node leaves it in place. Having
    // the focus also proves that the item exists, hence no null test.
    if (hasTouchFocus()) Item::of(*this)->stage().finger.setFocus({});
}

bool Node::hasTouchFocus() const {
    // Handles compare by id, and an empty focus has id 0, as a default handle does. Going through
    // read() keeps such a handle from seeming to hold the focus.
    return read(*this, [this](Item& item) { return item.stage().finger.focus() == *this; });
}

}  // namespace moon
