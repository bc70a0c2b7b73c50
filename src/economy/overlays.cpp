/*
 * Runs the one overlay that may be on show: requests wait their turn, the overlay is drawn,
 * refitted when the screen changes, and swollen and faded away. A caller asks postpone first and
 * goes on only if it returns false, then calls begin, which records where and for what screen size
 * the overlay was drawn. cover comes after begin, since begin forgets the previous backdrop.
 * present follows this whole path for a prize.
 */
#include "economy/overlays.h"

#include <algorithm>

#include "core/main.h"
#include "core/screen_metrics.h"
#include "core/ui/interface_kit.h"
#include "engine/sandbox/sandbox.h"
#include "platform/scene/text.h"
#include "platform/scene/transitions.h"

namespace moon {
namespace {

constexpr Milliseconds kRetryDelay = 1000ms;
constexpr Milliseconds kFadeTime = 300ms;
constexpr Milliseconds kFlyInDelay = 100ms;
constexpr Milliseconds kFlyInTime = 600ms;
constexpr double kLandedScale = 0.45;
constexpr int kMaxTiltDegrees = 5;
// Also the answer for an edge that sets no limit, so it is the ceiling for every overlay.
constexpr double kLeavingSwell = 1.5;

/// A script that announces in a loop must not bury the reader, or fill the memory.
constexpr int kMaxWaitingForBook = 100;

// Goes down through nested groups, so the text inside a drawn card counts as well.
void collectTexts(const Group& group, std::vector<Text>& texts) {
    for (const Node& child : group.children()) {
        if (const Text text = child.as<Text>()) texts.push_back(text);
        if (const Group inner = child.as<Group>()) collectTexts(inner, texts);
    }
}

/// How much an edge of what is written, `distance` out from the centre of growth, may grow before it
/// passes the edge of the screen, `room` out from that centre.
double roomFor(double distance, double room) {
    // An edge 160 out with 200 of room may grow 1.25 times. An edge at or behind the centre does
    // not move outwards and sets no limit.
    return distance > 0 ? room / distance : kLeavingSwell;
}

}  // namespace

Overlays::Overlays(Main& m) : m(m) {
    m.relayout.add(*this, Depth::Window);
}

// True tells the caller to stop, whether the request was queued or, with a script running and the
// queue full, dropped.
bool Overlays::postpone(Callback request) {
    if (!comment_shows_now()) return false;
    if (m.sandbox.running() && waiting_ >= kMaxWaitingForBook) return true;
    ++waiting_;
    m.timers.after(kRetryDelay, [this, request = std::move(request)] {
        // Freed before the request runs, because the request usually calls postpone again; at a
        // full queue it would otherwise be dropped instead of waiting on.
        --waiting_;
        request();
    });
    return true;
}

Group Overlays::begin(const Group& layer, Point origin) {
    showing_ = Group::create(layer, {.x = origin.x, .y = origin.y});
    // Kept as a share of the screen centre, so the overlay finds the same relative place on a
    // screen of another size.
    place_ = {origin.x / m.screen.centerX, origin.y / m.screen.centerY};
    drawnFor_ = {m.screen.real_sw, m.screen.sh};
    cover_ = {};
    return showing_;
}

Rect Overlays::cover(const Group& overlay, const Fill& fill) {
    cover_ = m.zr_interface.newBackdrop(overlay, fill);
    cover_.setPosition(0, 0);
    cover_.setHitTestable(true);
    return cover_;
}

void Overlays::bringBack() {
    if (!showing_) return;
    const ScreenMetrics& screen = m.screen;
    // Measured against the size the overlay was drawn for, so turning back restores full scale.
    // Drawn for 400 by 800 and now on 800 by 400, it gets min(2, 0.5) = 0.5; it is never enlarged.
    const double scale =
        std::min(1.0, std::min(screen.real_sw / drawnFor_.width, screen.sh / drawnFor_.height));
    showing_.setPosition(place_.x * screen.centerX, place_.y * screen.centerY);
    showing_.setScale(scale);
    showing_.toFront();
    if (!cover_) return;
    // The backdrop shrinks with its group, so dividing by the scale makes it fill the screen: 800
    // / 0.5 = 1600 units, shown as 800.
    cover_.setWidth(screen.real_sw / scale);
    cover_.setHeight(screen.sh / scale);
}

void Overlays::dismiss(const Group& overlay, Callback onGone) {
    // The overlay is removed before onGone runs, so the callback finds it already gone.
    const auto finish = [overlay, onGone = std::move(onGone)] {
        overlay.remove();
        if (onGone) onGone();
    };
    m.transitions.to(overlay, {.time = kFadeTime,
                               .scale = overlay.xScale() * leavingSwell(overlay),
                               .alpha = 0,
                               .easing = Easing::OutQuad,
                               .onComplete = finish});
}

// Takes the tightest of the four edges over all texts, so no line is pushed off the screen while
// it is still fading.
double Overlays::leavingSwell(const Group& overlay) const {
    std::vector<Text> texts;
    collectTexts(overlay, texts);
    const Point centre = overlay.localToContent({0, 0});
    double swell = kLeavingSwell;
    for (const Text& text : texts) {
        const Bounds lines = text.linesBounds();
        if (lines.empty()) continue;
        swell = std::min({swell, roomFor(centre.x - lines.left, centre.x),
                          roomFor(lines.right - centre.x, m.screen.real_sw - centre.x),
                          roomFor(centre.y - lines.top, centre.y),
                          roomFor(lines.bottom - centre.y, m.screen.sh - centre.y)});
    }
    // What was cut off already at rest is no reason to stand still.
    return std::max(swell, 1.0);
}

void Overlays::present(const Prize& prize) {
    // Copies the prize, since the caller's one may be gone by the retry.
    if (postpone([this, prize] { present(prize); })) return;

    const ScreenMetrics& screen = m.screen;
    const Group overlay = begin(m.zr_interface.workLayer(), {screen.centerX, screen.centerY});
    const Rect shade = cover(overlay, kBlack);
    shade.setAlpha(0);
    m.transitions.to(shade, {.time = kFadeTime, .alpha = 0.75});

    // Drawn after the shade and before the lines, so that the words lie on top.
    flyIn(overlay, prize.draw(overlay));
    for (const Prize::Line& line : prize.lines) {
        Text::create(overlay, {.text = line.text,
                               .y = line.y * screen.sh - screen.centerY,
                               .width = screen.real_sw,
                               .fontSize = 1.75 * screen.defaultFontSize,
                               .align = Align::Center});
    }
    m.timers.after(prize.stay, overlay, [this, overlay] { dismiss(overlay); });
}

// Starts from the scale the thing was drawn with, so whoever draws it decides the landed size, at
// 0.45 of that scale.
void Overlays::flyIn(const Group& overlay, const Node& thing) {
    thing.setAlpha(0);
    m.transitions.to(thing, {.time = kFlyInTime,
                             .delay = kFlyInDelay,
                             .xScale = kLandedScale * thing.xScale(),
                             .yScale = kLandedScale * thing.yScale(),
                             .rotation = tilt_.between(-kMaxTiltDegrees, kMaxTiltDegrees),
                             .alpha = 1,
                             .easing = Easing::OutQuad,
                             // A page may have been drawn over it meanwhile.
                             .onComplete = [overlay] { overlay.toFront(); }});
}

}  // namespace moon
