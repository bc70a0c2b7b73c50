#pragma once

#include <string>

#include "platform/controls/scroll_view.h"
#include "platform/scene/text.h"
#include "platform/timers.h"

namespace moon {

struct Main;

struct WindowButtonOptions {
    std::string text;
    double width = 0;
    Align align = Align::Left;
    /// Runs 200 ms after a tap.
    Callback listener;
    /// Runs in its place when the finger has stayed for a second and a half.
    Callback longTapListener;
    /// Gets a touch that leaves a button with a `longTapListener`.
    ScrollView list;
};

/// A text on a grey box, about the origin of its group.
struct WindowButton {
    /// Makes it pale and deaf.
    void disable() const;

    Group group;
    /// Of the box, which the press effect does not change.
    double height = 0;
    Subscription input;
};

WindowButton drawButtonForBookmarksMenu(Main& m, const Group& parent, const WindowButtonOptions& options);

}  // namespace moon
