/*
 * Turns touches on a track into a share from 0 to 1. `follow` moves the thumb and gives the share,
 * which the touch handler passes to `onMove`. The thumb's place is the only record of the share.
 */
#include "authoring/navigator/slider.h"

#include <algorithm>

#include "authoring/navigator/light_button.h"

namespace moon {
namespace {

constexpr double kThumbShare = 0.15;
constexpr Color kThumbColor = Color::grey(0.45);
constexpr Milliseconds kJumpTime = 200ms;

}  // namespace

Slider::Slider(const Group& parent, const SliderOptions& options)
    : group_(Group::create(parent, {.x = options.x, .y = options.y})),
      track_(Rect::create(group_, {.width = options.width, .height = options.height, .fill = kLightFill})),
      thumb_(Rect::create(
          group_, {.width = kThumbShare * options.width, .height = options.height, .fill = kThumbColor})) {
    setShare(0);
    group_.onTap([] {});
    // The handler holds copies of the handles and not `this`, as the Slider built here may be
    // copied and gone before a touch comes.
    group_.onTouch([slider = *this, onMove = options.onMove](const TouchEvent& touch) {
        if (touch.phase == TouchPhase::Began) {
            slider.group_.takeTouchFocus();
            const bool onThumb = slider.thumb_.contentBounds().contains({touch.x, touch.y});
            if (!onThumb) onMove(slider.follow(touch), kJumpTime);
        } else if (touch.phase == TouchPhase::Moved && slider.group_.hasTouchFocus()) {
            onMove(slider.follow(touch), 0ms);
        }
        return true;
    });
}

void Slider::setShare(double share) const {
    // Places count from the middle: a width of 200 gives a thumb of 30 and a travel of 170, so
    // share 0 lies at -85 and share 1 at 85.
    thumb_.setX((std::clamp(share, 0.0, 1.0) - 0.5) * travel());
}

double Slider::follow(const TouchEvent& touch) const {
    const double share = std::clamp(group_.contentToLocal({touch.x, touch.y}).x / travel() + 0.5, 0.0, 1.0);
    setShare(share);
    return share;
}

}  // namespace moon
