#pragma once

#include <memory>

#include "platform/frames.h"
#include "platform/scene/group.h"

namespace moon {

namespace detail {
class Stage;
}

class TextInput;

/// The tree of everything on the screen, and the finger that touches it. Owns all nodes.
class Scene {
public:
    /// The content area in portrait; in landscape its sides change places. The window scales it.
    static constexpr Size kPortraitSize{720, 1280};

    Scene(const Clock& clock, Frames& frames, Orientation orientation = Orientation::Portrait);
    ~Scene();

    /// Its origin is the top left corner of the content area. It cannot be removed.
    Group root() const;

    double width() const { return size().width; }
    double height() const { return size().height; }
    Size size() const;
    Point center() const { return {width() / 2, height() / 2}; }

    /// The content area in the pixels of the screen.
    Size pixelSize() const;

    Orientation orientation() const;

    /// Called once the content area has its new size.
    Subscription onOrientation(Owner owner, std::function<void(const Orientation&)> listener);

    /// The input that has the keyboard, or a gone handle.
    TextInput keyboardFocus() const;
    void dropKeyboardFocus();

    // For the window and test drivers.

    void setOrientation(Orientation orientation);
    void touch(TouchPhase phase, Point place);
    void wheel(Point place, double scrollY);

    /// Grows whenever something that can be seen changes.
    std::uint64_t revision() const;

    detail::Stage& stage() const { return *stage_; }

private:
    std::unique_ptr<detail::Stage> stage_;
};

}  // namespace moon
