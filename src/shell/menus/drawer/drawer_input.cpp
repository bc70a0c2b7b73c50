#include <cmath>

#include "core/main.h"
#include "engine/pipeline.h"
#include "shell/menus/drawer/drawer.h"

namespace moon {
namespace {

// In hundredths of the layout's width.

/// The strips along the edges in which a touch takes hold of a closed menu.
constexpr double kLeftGrip = 10;
constexpr double kRightGrip = 3.5;
/// The strip in which a finger that began elsewhere still does.
constexpr double kPassingGrip = 7;
/// A slide opens the menu when it ends this deep, and has come at least that far.
constexpr double kOpeningDepth = 35;
constexpr double kOpeningWay = 5;
/// A click that strays no further, as those of a mouse do, is not yet a drag.
constexpr double kTremor = 1;

// In hundredths of the height: the corners belong to the page's own controls.
constexpr double kGripTop = 10;
constexpr double kGripBottom = 90;
/// Above the slider of the author's navigator, whose thumb starts at the edge.
constexpr double kGripBottomForAuthors = 80;

constexpr Milliseconds kActionDelay = 150ms;
constexpr Milliseconds kPressTime = 100ms;
constexpr Milliseconds kCloseDelay = 200ms;
constexpr Milliseconds kFadeDelay = 400ms;
constexpr Milliseconds kReleaseTime = 140ms;
constexpr Milliseconds kLongPressTime = 1500ms;

void playPress(Transitions& transitions, const RowView& view) {
    transitions.to(view.group, {.time = kPressTime, .scale = 1.05});
    transitions.to(view.group, {.time = kReleaseTime, .delay = kCloseDelay, .scale = 1});
    transitions.to(view.background, {.time = kPressTime, .alpha = 1});
    transitions.to(view.background, {.time = kReleaseTime, .delay = kFadeDelay, .alpha = view.restingAlpha});
}

}  // namespace

bool Drawer::blackFieldEventListener(const TouchEvent& touch) {
    if (other().state_ != State::Hidden) return false;
    const bool trembles = touch.phase == TouchPhase::Moved &&
                          std::hypot(touch.x - touch.xStart, touch.y - touch.yStart) < kTremor * m.screen.swx;
    if (trembles) return state_ == State::Sliding;

    if (startsSlide(touch)) {
        bringOut(State::Sliding);
        slideStartX_ = touch.x;
        // With the focus the slide ends even when the mouse is released outside the window.
        listenerLayer_.takeTouchFocus();
        return true;
    }
    if (state_ != State::Sliding) return false;
    if (!touch.finished()) {
        moveToX(touch.x);
    } else if (slideOpens(touch.x)) {
        show();
    } else {
        hide();
    }
    return true;
}

bool Drawer::startsSlide(const TouchEvent& touch) const {
    const double depth = geometry_.depthOf(touch.x);
    if (state_ == State::Shown) return touch.phase == TouchPhase::Began && depth > geometry_.openDepth();
    if (state_ != State::Hidden || touch.finished() || !canSwipe()) return false;

    const ScreenMetrics& screen = m.screen;
    const bool editing = m.book.canEdit && m.pipeline.view();
    if (touch.y >= (editing ? kGripBottomForAuthors : kGripBottom) * screen.shx) return false;
    if (touch.phase == TouchPhase::Moved) return depth < kPassingGrip * screen.swx;
    return depth < (geometry_.isRight() ? kRightGrip : kLeftGrip) * screen.swx &&
           touch.y > kGripTop * screen.shx;
}

bool Drawer::slideOpens(double x) const {
    const double depth = geometry_.depthOf(x);
    return depth >= kOpeningDepth * m.screen.swx &&
           depth - geometry_.depthOf(slideStartX_) >= kOpeningWay * m.screen.swx;
}

void Drawer::bindRow(const MenuRow& row, const RowView& view) {
    const Callback tap = [this, view, listener = row.listener] { tapRow(view, listener); };
    if (!row.test_mode) {
        view.group.onTap(tap);
        return;
    }
    view.group.onTouch([this, tap, longPress = row.test_mode](const TouchEvent& touch) {
        if (touch.phase == TouchPhase::Began) {
            touch.target.takeTouchFocus();
            longTapTimer_.cancel();
            longTapTimer_ = m.timers.after(kLongPressTime, touch.target, longPress);
        } else if (touch.finished() && longTapTimer_.pending()) {
            longTapTimer_.cancel();
            tap();
        }
        return true;
    });
}

void Drawer::tapRow(const RowView& view, const Callback& listener) {
    // A double tap runs its row once.
    if (state_ != State::Shown || std::exchange(lastMenuClick_, view.group) == view.group) return;

    if (listener) m.timers.after(kActionDelay, lifetime_, listener);
    m.timers.after(kCloseDelay, lifetime_, [this] { hide(); });
    playPress(m.transitions, view);
}

}  // namespace moon
