#pragma once

#include <functional>

#include "platform/clock.h"
#include "platform/scene/shapes.h"

namespace moon {

struct SliderOptions {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    /// Told where the user has put the thumb, from 0 to 1, and how long what it controls should take
    /// to get there: no time while the thumb is dragged, a moment after a touch on the track.
    std::function<void(double share, Milliseconds time)> onMove;
};

/// A horizontal track with a thumb. A handle, like the display objects that it is made of.
class Slider {
public:
    Slider() = default;
    Slider(const Group& parent, const SliderOptions& options);

    void setVisible(bool visible) const { group_.setVisible(visible); }
    /// Moves the thumb without calling back.
    void setShare(double share) const;

private:
    double travel() const { return track_.width() - thumb_.width(); }
    /// Puts the thumb under the finger, as far as the track allows, and gives its share.
    double follow(const TouchEvent& touch) const;

    Group group_;
    Rect track_;
    Rect thumb_;
};

}  // namespace moon
