/*
 * Builds a switch and a button out of image sheets, with the frame shown as their only state.
 * Their listeners hold a copy of the handle and read or set that frame through it.
 */
#include "platform/controls/sheet_controls.h"

#include "platform/scene/detail/group_item.h"
#include "platform/scene/detail/image_item.h"

namespace moon {
namespace {

template <class Control, class Options>
Control createControl(const Group& parent, NodeKind kind, const Options& options) {
    auto* item = detail::ImageItem::create(parent, kind, options.sheet, {options.width, options.height});
    return detail::placed<Control>(item, options);
}

}  // namespace

Switch Switch::create(const Group& parent, const SwitchOptions& options) {
    auto control = createControl<Switch>(parent, NodeKind::Switch, options);
    control.setOn(options.on);
    control.onTap([control, onChange = options.onChange] {
        // Flipped before the callback runs, so the callback is given the new state.
        control.setOn(!control.isOn());
        if (onChange) onChange(control.isOn());
    });
    return control;
}

SheetButton SheetButton::create(const Group& parent, const SheetButtonOptions& options) {
    auto button = createControl<SheetButton>(parent, NodeKind::SheetButton, options);
    // Consumes the tap, so that it does not pass on to what lies around the button.
    button.onTap([](const TapEvent&) { return true; });
    button.onTouch([button, onRelease = options.onRelease](const TouchEvent& event) {
        if (event.phase == TouchPhase::Began) button.takeTouchFocus();
        // Later touches count only while the button has the focus. Once another node takes it,
        // lifting the finger releases nothing.
        if (!button.hasTouchFocus()) return false;
        const bool over = button.contentBounds().contains({event.x, event.y});
        // The frame goes back to rest before `onRelease` is called, so nothing touches the button
        // after that callback.
        button.setFrame(over && !event.finished() ? 1 : 0);
        if (over && event.phase == TouchPhase::Ended && onRelease) onRelease();
        return true;
    });
    return button;
}

}  // namespace moon
