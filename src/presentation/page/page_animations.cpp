/*
 * Moves the old page off the screen and the next one on, with an effect for each kind. newGoAway
 * picks how the old page goes: some effects remove its group when they end, while others only
 * hide, cover or move it. transition sets the new page at its starting place and animates it to
 * its column at full size. Kinds that animate the arrival report it to the pipeline through one
 * callback, hung on a tween that ends last; Instant reports it by a timer, and Card and None do
 * not report it here.
 */
#include "presentation/page/page_animations.h"

#include "authoring/top_controls.h"
#include "core/main.h"
#include "core/screen_metrics.h"
#include "core/ui/interface_kit.h"
#include "engine/pipeline.h"
#include "online/catalogue/catalogue.h"
#include "platform/scene/transitions.h"
#include "presentation/page/page_screen.h"
#include "presentation/page/panel.h"
#include "shell/background.h"

namespace moon {
namespace {

/// Where a page stands once it has come in.
double columnX(const ScreenMetrics& screen) {
    // With a real_sw of 1000 and an sw of 600 the column begins at 200, leaving equal margins on
    // both sides.
    return (screen.real_sw - screen.sw) / 2;
}

/// Where a page of half size stands in the middle of the screen.
Point middle(const ScreenMetrics& screen) {
    // At half size the page is sw / 2 wide, so sw / 4 is left on each side of it within the
    // column. With the widths 1000 and 600 it spans 350 to 650.
    return {columnX(screen) + screen.sw / 4, screen.sh / 4};
}

// The target scale is a share of the page's present one, so a page that is already scaled shrinks
// from there. The group is removed only when the slide is over.
void slideOut(Main& m, const Group& page) {
    m.transitions.to(page, {.time = 700ms,
                            .x = -m.screen.sw,
                            .scale = 0.9 * page.xScale(),
                            .alpha = 0.5,
                            .easing = Easing::InOutQuad,
                            .onComplete = [page] { page.remove(); }});
}

void shrinkAway(Main& m, const Group& page) {
    const Point target = middle(m.screen);
    m.transitions.to(page, {.time = 300ms,
                            .x = target.x,
                            .y = target.y,
                            .scale = 0.5 * page.xScale(),
                            .alpha = 0,
                            .easing = Easing::InOutQuad,
                            .onComplete = [page] { page.remove(); }});
}

void revealCatalogue(Main& m) {
    m.background.setBlack();
    const Group shelves = m.catalogue.booksGroup;
    // The fade with which the book was launched may not have ended.
    m.transitions.cancel(shelves);
    // Has to follow the cancel, or a fade still running would write its own alpha over this one.
    shelves.setAlpha(1);
}

void fadeMenuIcon(Main& m, Milliseconds time) {
    m.transitions.to(m.topControls.sideMenuButton(), {.time = time, .alpha = 0});
}

/// The page stays under the one that comes in, as a shadow at most.
void darken(Main& m, double shade) {
    const PageView& view = m.page.view();
    fadeMenuIcon(m, 100ms);
    // The nodes are copied into the callback because it runs later, when the page screen may
    // already have begun another view.
    const auto hide = [nodes = std::vector<Node>{view.scrollView, view.podlojka, view.whitePage}] {
        for (const Node& node : nodes) node.setVisible(false);
    };
    // The twin reaches its shade after 300 ms, and only then are the nodes hidden, so they do not
    // vanish in mid-fade. A shade of 0 leaves no shadow.
    m.transitions.to(view.podlojka2, {.time = 200ms, .delay = 100ms, .alpha = shade, .onComplete = hide});
}

// A sheet of one colour over the whole screen that fades in, stays and fades out again.
struct Veil {
    Color color;
    Milliseconds fadeIn;
    Easing easing;
    Milliseconds stay;
    Milliseconds fadeOut;
};

// Full after 4 s, begins to lift at 5.5 s and is gone at 6.5 s.
constexpr Veil kBlackout{kBlack, 4000ms, Easing::Linear, 1500ms, 1000ms};
// Full after 300 ms, begins to lift at 400 ms and is gone at 600 ms.
constexpr Veil kFlash{kWhite, 300ms, Easing::InOutQuad, 100ms, 200ms};

void drawVeil(Main& m, const Veil& veil) {
    const Group group = m.zr_interface.newGroupAboveLayers({.alpha = 0});
    Rect::create(
        group,
        {.width = m.screen.real_sw, .height = m.screen.sh, .anchor = anchor::kTopLeft, .fill = veil.color});
    m.transitions.to(group, {.time = veil.fadeIn, .alpha = 1, .easing = veil.easing});
    // Both fades are queued at once, and the delay keeps this one from starting before the first
    // has ended and the stay is over. The veil has a group of its own, so removing the page does
    // not cut it short.
    m.transitions.to(
        group, {.time = veil.fadeOut, .delay = veil.fadeIn + veil.stay, .alpha = 0, .onComplete = [group] {
                    group.remove();
                }});
}

void flyOff(Main& m, const Group& page, TransitionOptions flight) {
    fadeMenuIcon(m, 30ms);
    flight.easing = Easing::InOutQuad;
    m.transitions.to(page, std::move(flight));
    // A tween of its own, from 200 to 450 ms, so a sideways flight of 550 ms ends with the page
    // already faded out.
    m.transitions.to(page, {.time = 250ms, .delay = 200ms, .alpha = 0, .easing = Easing::OutQuad});
}

void flySideways(Main& m, const Group& page, double x, double rotation) {
    flyOff(m, page, {.time = 550ms, .x = x, .y = 0.025 * m.screen.sh, .rotation = rotation});
}

void startFrom(const Group& page, Point place, double scale) {
    page.setPosition(place);
    page.setScale(scale);
    page.setAlpha(0);
}

}  // namespace

void PageAnimations::newGoAway(Leaving kind, const Group& page) {
    // With no page to take away no effect runs at all, not even the veils or the return of the
    // catalogue.
    if (!page) return;
    switch (kind) {
        case Leaving::Standard: return slideOut(m, page);
        // Close is Close2 with the catalogue made visible behind the shrinking page first.
        case Leaving::Close: revealCatalogue(m); [[fallthrough]];
        case Leaving::Close2: return shrinkAway(m, page);
        case Leaving::Rect2: return darken(m, panelOpacity(m.variables) / 2);
        case Leaving::Rect2instant: return darken(m, 0);
        case Leaving::Blackout: return drawVeil(m, kBlackout);
        case Leaving::Flash: return drawVeil(m, kFlash);
        case Leaving::Left: return flySideways(m, page, -m.screen.sw, 10);
        case Leaving::Right: return flySideways(m, page, m.screen.real_sw, -10);
        case Leaving::Down:
            return flyOff(m, page, {.time = 650ms, .y = m.screen.sh, .rotation = 0, .alpha = 0});
        case Leaving::None: return page.remove();
    }
}

void PageAnimations::transition(Arrival kind, const Group& page) {
    const ScreenMetrics& screen = m.screen;
    const double column = columnX(screen);
    const Callback endChange = [this, page] { m.pipeline.arrived(page); };
    // Kinds that do not call startFrom rely on this for their place across the screen.
    page.setX(column);

    switch (kind) {
        case Arrival::Standard:
            startFrom(page, {column + screen.sw, 0}, 0.9);
            m.transitions.to(page, {.time = 700ms,
                                    .delay = 100ms,
                                    .x = column,
                                    .scale = 1,
                                    .alpha = 1,
                                    .easing = Easing::InOutQuad,
                                    .onComplete = endChange});
            break;
        // The page already stands in its column, so only the end of the change is put off, for as
        // long as darken needs to hide the old page.
        case Arrival::Instant: m.timers.after(300ms, endChange); break;
        case Arrival::Appear:
            startFrom(page, middle(screen), 0.5);
            m.transitions.to(page, {.time = 275ms,
                                    .x = column,
                                    .y = 0,
                                    .scale = 1,
                                    .alpha = 1,
                                    .easing = Easing::OutQuad,
                                    .onComplete = endChange});
            break;
        case Arrival::Rect:
            startFrom(page, {column + 0.1 * screen.real_sw, -0.015 * screen.sh}, 1.05);
            m.transitions.to(page, {.time = 300ms, .x = column, .alpha = 1, .easing = Easing::OutQuad});
            m.transitions.to(page, {.time = 500ms, .y = 0});
            // The callback hangs on a 500 ms tween and not on the 300 ms one, so the change does
            // not end while the page is still moving and shrinking.
            m.transitions.to(page,
                             {.time = 500ms, .scale = 1, .easing = Easing::InQuad, .onComplete = endChange});
            break;
        // It waits under the page that is flying off.
        case Arrival::Card: page.toBack(); break;
        case Arrival::None: break;
    }
}

}  // namespace moon
