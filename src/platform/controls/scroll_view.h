#pragma once

#include <optional>

#include "platform/clock.h"
#include "platform/scene/fill.h"
#include "platform/scene/group.h"

namespace moon {

enum class ScrollAxes { Vertical, Horizontal, Both };

struct ScrollViewOptions {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    Anchor anchor;
    ScrollAxes axes = ScrollAxes::Vertical;
    bool bounce = true;
    /// The bar shows while the content moves.
    bool scrollBar = true;
    Color background = kTransparent;
};

/// Where to scroll; an axis that is left out stays.
struct ScrollTarget {
    std::optional<double> x;
    std::optional<double> y;
    Milliseconds time = 0ms;
};

/// A clipping group whose children can be dragged and flung. Their origin is its top left corner.
///
/// It takes every touch that no child consumes, together with the touch focus, and its own
/// `onTouch` listeners hear all of them. Taps and wheel turns pass through it unless a listener
/// consumes them.
class ScrollView : public Group {
public:
    static ScrollView create(const Group& parent, const ScrollViewOptions& options);
    static constexpr bool covers(NodeKind kind) { return kind == NodeKind::ScrollView; }

    /// Where the content's origin lies in the view: zero at the start, negative once scrolled.
    Point contentPosition() const;

    /// Moves the content's origin, stopping any momentum. The target is not held to the content's
    /// ends, since the content may still be growing: see `clamped`.
    void scrollTo(const ScrollTarget& target) const;

    /// Calls back in each frame in which the content has moved, whatever moved it.
    Subscription onScroll(std::function<void()> listener) const;

    /// The nearest content position that lies within the content's ends.
    Point clamped(Point contentPosition) const;

    /// How far the content reaches: to the right and bottom edges of the children, unless set.
    Size scrollSize() const;
    void setScrollWidth(double width) const;
    void setScrollHeight(double height) const;
    /// Keeps a strip of this height at the view's bottom for what floats over it: content that
    /// would end under the strip may scroll on until it ends above it.
    void setCoveredBottom(double height) const;

    ScrollAxes axes() const;

    /// A locked view cannot be dragged. `scrollTo` still moves it.
    bool locked() const;
    void setLocked(bool locked) const;

    /// Takes over a touch that began on a child, so that the finger scrolls from here on.
    void takeFocus(const TouchEvent& event) const;
};

}  // namespace moon
