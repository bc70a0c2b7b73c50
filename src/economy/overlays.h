#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/ui/relayout.h"
#include "platform/random.h"
#include "platform/scene/group.h"
#include "platform/scene/shapes.h"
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
/// For the whole run.
class Overlays final : public Keeper {
public:
    explicit Overlays(Main& m);

    /// True until the overlay's group is removed, by whatever means.
    bool comment_shows_now() const { return static_cast<bool>(showing_); }

    /// While an overlay shows, answers true and runs `request` again a second later.
    [[nodiscard]] bool postpone(Callback request);

    /// The group of the next overlay. Its origin is the point about which it grows as it leaves.
    Group begin(const Group& layer, Point origin);
    /// Covers the whole screen behind the overlay's drawing, and keeps every touch from what lies
    /// beneath it.
    Rect cover(const Group& overlay, const Fill& fill);
    /// Swells, fades and removes the overlay. It swells no further than keeps all that is written on
    /// it within the screen.
    void dismiss(const Group& overlay, Callback onGone = {});

    /// Shows the prize on the work layer when its turn comes. It cannot be tapped away.
    void present(const Prize& prize);

    /// The overlay on show stays in front of what is drawn anew beneath it, at the same place on the
    /// new screen and shrunk to fit it, and its cover covers the new screen.
    void keep() override {}
    void bringBack() override;

private:
    double leavingSwell(const Group& overlay) const;
    void flyIn(const Group& overlay, const Node& thing);

    Main& m;
    Group showing_;
    /// Where the overlay's origin lies, in shares of the screen's centre.
    Point place_;
    /// The screen that it was drawn for.
    Size drawnFor_;
    Rect cover_;
    int waiting_ = 0;
    /// Not the books' generator, whose draws the readers in a room share.
    Random tilt_;
};

}  // namespace moon
