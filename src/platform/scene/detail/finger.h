#pragma once

#include <optional>
#include <vector>

#include "platform/clock.h"
#include "platform/scene/node.h"

namespace moon::detail {

class GroupItem;

/// Turns what the one finger does into touch and tap events, and delivers them. A tap belongs to
/// what took its press: the release never taps a node that was not under the press, nor one that
/// has since been uncovered, covered, hidden or taken off the screen. A node that moved or shrank
/// under the still finger keeps the tap, as a button that plays its press does.
class Finger {
public:
    /// A touch that strays further than this is a drag, and no tap.
    static constexpr double kTapSlop = 16;

    explicit Finger(const Clock& clock) : clock_(clock) {}

    void touch(GroupItem& root, TouchPhase phase, Point place);
    static void wheel(GroupItem& root, Point place, double scrollY);

    const Node& focus() const { return focus_; }
    void setFocus(const Node& node) { focus_ = node; }

    /// The present touch will not end in a tap.
    void forgoTap() { mayTap_ = false; }

private:
    struct Tap {
        Point place;
        Milliseconds time;
        int count;
    };

    /// A node under the press. One that shields took the press or listens to taps, so that what
    /// lay behind it is no longer the press's once it has gone from under the finger.
    struct Pressed {
        Node node;
        bool shields;
        /// Where the finger pressed it, in its own coordinates: the spot goes wherever it goes.
        Point spot;
    };

    std::vector<Node> touchReceivers(const std::vector<Node>& hits) const;
    void notePress(const std::vector<Node>& hits, const Node& taker, Point place);
    std::vector<Node> tapTargets(GroupItem& root) const;
    bool stillThere(GroupItem& root, const Pressed& pressed) const;
    bool wasPressed(const Node& node) const;
    int countTap(Point place);

    const Clock& clock_;
    /// Set while the finger is down.
    std::optional<Point> start_;
    bool mayTap_ = false;
    Node focus_;
    std::vector<Pressed> pressed_;
    std::optional<Tap> lastTap_;
};

}  // namespace moon::detail
