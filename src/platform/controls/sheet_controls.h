#pragma once

#include "platform/scene/image.h"

namespace moon {

struct SwitchOptions {
    /// Frame 0 is off, frame 1 is on.
    ImageSheet sheet;
    double x = 0;
    double y = 0;
    /// Zero stands for the frame's own size.
    double width = 0;
    double height = 0;
    Anchor anchor;
    bool on = false;
    /// Called when the user flips the switch, not by `setOn`.
    std::function<void(bool on)> onChange;
};

/// A checkbox that a tap flips. A sheet that cannot be shown gives a gone handle.
class Switch : public Image {
public:
    static Switch create(const Group& parent, const SwitchOptions& options);
    static constexpr bool covers(NodeKind kind) { return kind == NodeKind::Switch; }

    bool isOn() const { return frame() == 1; }
    void setOn(bool on) const { setFrame(on ? 1 : 0); }
};

struct SheetButtonOptions {
    /// Frame 0 is at rest, frame 1 is pressed.
    ImageSheet sheet;
    double x = 0;
    double y = 0;
    /// Zero stands for the frame's own size.
    double width = 0;
    double height = 0;
    Anchor anchor;
    /// Called when the finger is lifted over the button.
    std::function<void()> onRelease;
};

/// A picture button. A sheet that cannot be shown gives a gone handle.
class SheetButton : public Image {
public:
    static SheetButton create(const Group& parent, const SheetButtonOptions& options);
    static constexpr bool covers(NodeKind kind) { return kind == NodeKind::SheetButton; }
};

}  // namespace moon
