/*
 * Builds a tappable rectangle with a caption and plays its press effect. `Button::create` puts the
 * optional shadow, the rectangle and the caption into one group, then makes a listener that delays
 * the caller's action and starts the `Swell`; a tap runs that same listener. `Swell::play`
 * stretches the parts, and a timer brings them back.
 */
#include "core/ui/button.h"

#include "platform/scene/image.h"
#include "platform/scene/transitions.h"

namespace moon {
namespace {

constexpr Milliseconds kPressTime = 300ms;
constexpr double kFrameWidth = 1.5;

}  // namespace

void Swell::play(Timers& timers, Transitions& transitions) const {
    const auto stretch = [&transitions, time = time](const Node& node, double xScale, double yScale,
                                                     std::optional<double> alpha = {}) {
        transitions.to(
            node,
            {.time = time, .xScale = xScale, .yScale = yScale, .alpha = alpha, .easing = Easing::OutExpo});
    };
    stretch(button, kXScale, kYScale);
    // Shadow and caption sit inside the button's group, so their factors come on top of its own:
    // 1.05 times 1.1025 makes the shadow about 1.158 times as wide.
    stretch(shadow, 1.1025, 1.68, 0.3);
    stretch(caption, 1.035, 1.035);
    // Runs after `play` has returned, so it holds a copy of the effect, not `this`.
    timers.after(time, button, [*this, stretch] {
        stretch(button, 1, 1);
        stretch(shadow, 1, 1, 0);
        stretch(caption, 1, 1);
    });
}

Button Button::create(const Group& parent, const ButtonOptions& options, const Tools& tools) {
    const Group group = Group::create(parent, {.x = options.x, .y = options.y});
    Image shadow;
    if (options.shadow) {
        shadow =
            Image::create(group, tools.shadowPicture,
                          {.width = options.width, .height = options.height, .tint = kBlack, .alpha = 0});
    }

    Button button = group.as<Button>();
    button.rect =
        Rect::create(group, {.width = options.width, .height = options.height, .fill = options.color});
    if (options.gradient) button.rect.setFill(*options.gradient);
    if (options.frame) button.rect.setStroke({.width = kFrameWidth, .color = *options.frame});
    button.caption = Text::create(group, {.text = options.text,
                                          .fontSize = options.fontSize * tools.defaultFontSize,
                                          .align = Align::Center,
                                          .color = options.textColor});

    // Without a shadow the node in `swell` is empty, and `swells` keeps `play` from reaching it.
    // Timers and transitions are held by reference and must outlive the button.
    button.listener = [swell = Swell{group, button.caption, shadow, kPressTime}, swells = options.shadow,
                       action = options.listener, &timers = tools.timers, &transitions = tools.transitions] {
        if (action) timers.after(kPressTime, swell.button, action);
        if (swells) swell.play(timers, transitions);
    };
    // The tap holds its own copy, so assigning another `listener` later does not change what a tap
    // does.
    button.tap = group.onTap([press = button.listener](const TapEvent&) {
        press();
        return false;
    });
    return button;
}

}  // namespace moon
