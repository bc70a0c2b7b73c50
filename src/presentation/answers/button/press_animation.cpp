/*
 * Plays a button's press: `pressButtonMd` fits the shadow to the plate, raises the parts to the
 * front, swells them and sets a timer that shrinks them again. The swell takes 300 ms and the
 * release starts at 400 ms, so the button stays at full size for about 100 ms. `release` returns
 * the images to the x stored when they were placed.
 */
#include "presentation/answers/button/press_animation.h"

#include "core/main.h"
#include "platform/scene/transitions.h"

namespace moon {
namespace {

constexpr Milliseconds kPressTime = 300ms;
constexpr Milliseconds kReleaseDelay = 400ms;
constexpr Milliseconds kReleaseTime = 300ms;
constexpr Milliseconds kImageReleaseTime = 200ms;

constexpr double kWider = 1.05;
constexpr double kTaller = 1.2;
constexpr double kCaptionScale = 1.035;

// Each call puts its part above those before it, so this order is the stacking: the picture and
// the icon end up over the caption.
void bringToFront(const AnswerButton& button) {
    button.shadow.toFront();
    button.plate.toFront();
    button.bgImage.image.toFront();
    button.topIcon.toFront();
    button.captionToFront();
    button.image.image.toFront();
    button.icon.image.toFront();
}

void press(Transitions& transitions, const AnswerButton& button) {
    const auto swell = [&](const Node& node, TransitionOptions target) {
        target.time = kPressTime;
        target.easing = Easing::OutExpo;
        transitions.to(node, std::move(target));
    };
    const Rect& plate = button.plate;
    swell(plate, {.xScale = kWider, .yScale = kTaller});
    for (const PlateImage& each : {button.bgImage, button.image, button.icon}) {
        // Its right edge stays on that of the growing plate.
        const double x = plate.x() + kWider * (plate.width() - each.image.width()) / 2;
        // With a plate 200 wide centred at 100 and an image 40 wide, x becomes 184; scaled to 42
        // wide, the image ends at 205, as the plate does.
        swell(each.image, {.x = x, .xScale = kWider, .yScale = kTaller});
    }
    swell(button.topIcon, {.xScale = kWider, .yScale = kTaller});
    // Larger scales than the plate's let the shadow show around it: for a width of 200, 220.5
    // against 210.
    swell(button.shadow, {.xScale = 1.1025, .yScale = 1.68, .alpha = 0.3});
    for (const Text& text : {button.dropShadow, button.caption}) swell(text, {.scale = kCaptionScale});
}

void release(Transitions& transitions, const AnswerButton& button) {
    constexpr Easing kEasing = Easing::OutExpo;
    transitions.to(button.plate, {.time = kReleaseTime, .scale = 1, .easing = kEasing});
    for (const PlateImage& each : {button.bgImage, button.image, button.icon}) {
        transitions.to(each.image,
                       {.time = kImageReleaseTime, .x = each.oldX, .scale = 1, .easing = kEasing});
    }
    transitions.to(button.topIcon, {.time = kImageReleaseTime, .scale = 1, .easing = kEasing});
    transitions.to(button.shadow, {.time = kReleaseTime, .scale = 1, .alpha = 0, .easing = kEasing});
    for (const Text& text : {button.dropShadow, button.caption}) {
        // InExpo starts slowly, so the caption lags behind the shrinking plate.
        transitions.to(text, {.time = kReleaseTime, .scale = 1, .easing = Easing::InExpo});
    }
}

}  // namespace

void pressButtonMd(Main& m, const SharedButton& button) {
    const Rect& plate = button->plate;
    if (!plate || !button->shadow) return;
    // A script may have moved or scaled the plate.
    button->shadow.setPosition(plate.position());
    button->shadow.setSize(plate.scaledWidth(), plate.scaledHeight());
    bringToFront(*button);
    press(m.transitions, *button);
    m.timers.after(kReleaseDelay, plate, [&m, button] { release(m.transitions, *button); });
}

}  // namespace moon
