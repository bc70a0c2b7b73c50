#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/random.h"
#include "platform/scene/group.h"
#include "platform/timers.h"

namespace moon {

struct Main;

/// Something that the reader has received, shown large over the dimmed screen.
struct Prize {
    struct Line {
        std::string text;
        /// As a share of the screen's height.
        double y;
    };

    std::vector<Line> lines;
    /// Draws the thing on the parent's origin, at the size from which it shrinks.
    std::function<Node(const Group& parent)> draw;
    Milliseconds stay;
};

/// Lets the toast, the reward pop-up, a new card and the banner take turns: one shows at a time.
class Overlays {
public:
    explicit Overlays(Main& m) : m(m) {}

    /// True until the overlay's group is removed, by whatever means.
    bool comment_shows_now() const { return static_cast<bool>(showing_); }

    /// While an overlay shows, answers true and runs `request` again a second later.
    [[nodiscard]] bool postpone(Callback request);

    /// The group of the next overlay. Its origin is the point about which it grows as it leaves.
    Group begin(const Group& layer, Point origin);
    /// Swells, fades and removes the overlay.
    void dismiss(const Group& overlay, Callback onGone = {});

    /// Shows the prize on the work layer when its turn comes. It cannot be tapped away.
    void present(const Prize& prize);

private:
    void flyIn(const Group& overlay, const Node& thing);

    Main& m;
    Group showing_;
    int waiting_ = 0;
    /// Not the books' generator, whose draws the readers in a room share.
    Random tilt_;
};

}  // namespace moon
