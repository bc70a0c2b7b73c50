/*
 * Draws a text button as shadow, box and caption in one group and turns touches on it into calls
 * of its listeners. Without a `longTapListener` the group listens for taps alone; with one, Hold
 * follows a press from Began until it ends as a tap or a long press, or passes to the list. A tap
 * goes through `press` either way, which plays the swell and runs the listener kPressTime later.
 */
#include "economy/slots/window_button.h"

#include <cmath>

#include "core/main.h"
#include "core/screen_metrics.h"
#include "core/ui/interface_kit.h"
#include "platform/scene/transitions.h"

namespace moon {
namespace {

constexpr Milliseconds kPressTime = 200ms;
constexpr Milliseconds kLongPressTime = 1500ms;
constexpr Milliseconds kLetGoDelay = 150ms;
constexpr double kDisabledAlpha = 0.3;

/// Tells a tap, a long press and a drag of the list apart.
class Hold {
public:
    struct Needs {
        Node button;
        double height;
        ScrollView list;
        Callback onTap;
        Callback onLongPress;
    };
    Hold(Main& m, Needs needs) : m(m), in_(std::move(needs)) {}

    bool operator()(const TouchEvent& touch) {
        if (touch.phase == TouchPhase::Began) {
            begin();
        } else if (!held_) {
            return false;
        } else if (touch.finished()) {
            end();
        } else if (std::abs(touch.y - touch.yStart) > in_.height) {
            // With a box 40 high, a finger 40 away from its start still holds the button; at 41
            // the list gets the touch.
            handToList(touch);
        }
        return true;
    }

private:
    void begin() {
        held_ = true;
        in_.button.takeTouchFocus();
        m.transitions.to(in_.button,
                         {.time = kPressTime, .xScale = Swell::kXScale, .yScale = Swell::kYScale});
        longPress_.cancel();
        // When this fires, the button shrinks back under the finger: the sign that a release now
        // counts as long. The listener itself waits for end().
        longPress_ = m.timers.after(kLongPressTime, in_.button, settle());
    }

    void handToList(const TouchEvent& touch) {
        held_ = false;
        longPress_.cancel();
        m.timers.after(kLetGoDelay, in_.button, settle());
        in_.list.takeFocus(touch);
    }

    void end() {
        held_ = false;
        // Read before cancel(): a timer that is no longer pending has fired, so the press was a
        // long one.
        const bool wasLong = !longPress_.pending();
        longPress_.cancel();
        settle()();
        wasLong ? in_.onLongPress() : in_.onTap();
    }

    Callback settle() const {
        // Captures a copy of the button and not `this`, so that a waiting timer does not depend on
        // where the Hold lives.
        return [&transitions = m.transitions, button = in_.button] {
            transitions.cancel(button);
            button.setScale(1);
        };
    }

    Main& m;
    Needs in_;
    bool held_ = false;
    Timer longPress_;
};

}  // namespace

void WindowButton::disable() const {
    group.setAlpha(kDisabledAlpha);
    input.cancel();
}

WindowButton drawButtonForBookmarksMenu(Main& m, const Group& parent, const WindowButtonOptions& options) {
    const Group group = Group::create(parent);
    // Made first because its wrapped height sets the box: a caption 30 high with `shx` 5 gives a
    // box of 40. The shapes that follow would cover it, hence toFront() below.
    const Text caption = Text::create(group, {.text = options.text,
                                              .width = options.width - 2 * m.screen.swx,
                                              .fontSize = m.screen.defaultFontSize,
                                              .align = options.align,
                                              .color = kBlack});
    const double height = caption.height() + 2 * m.screen.shx;
    const Image shadow = m.zr_interface.newImage(
        group, "rectShadow.png", {.width = options.width, .height = height, .tint = kBlack, .alpha = 0});
    Rect::create(group, {.width = options.width, .height = height, .fill = Color::grey(0.7)});
    caption.toFront();

    // The listener is copied, as `options` may be gone when the press comes; `m` is held by
    // reference and has to outlive the button.
    const Callback press = [&m, swell = Swell{group, caption, shadow, kPressTime},
                            action = options.listener] {
        swell.play(m.timers, m.transitions);
        m.timers.after(kPressTime, swell.button, action);
    };
    if (!options.longTapListener) return {group, height, group.onTap(press)};
    return {group, height,
            group.onTouch(Hold(m, {group, height, options.list, press, options.longTapListener}))};
}

}  // namespace moon
