/*
 * Keeps the rows of one side menu and moves its parts between closed and open. New rows redraw the
 * base and the circle button; the panel is built when the menu next comes out. Opening and closing
 * start glides and leave a timer to settle the final state, while a finger places the same parts
 * directly. The two drawers share the page layers and fade each other's circle button, so showing
 * one first closes the other. A relayout shuts the menu at once, draws it anew and reopens it if
 * it was out.
 */
#include "shell/menus/drawer/drawer.h"

#include <algorithm>

#include "core/back_handlers.h"
#include "core/main.h"
#include "core/profile.h"
#include "core/ui/interface_kit.h"
#include "engine/variables.h"
#include "platform/scene/scene.h"
#include "shell/menus/drawer/circle_button.h"
#include "shell/menus/left_menu.h"
#include "shell/menus/right_menu.h"

namespace moon {
namespace {

constexpr int kMenuLayer = 3;
constexpr int kListenerLayer = 4;

// Closing takes 300 ms, so a redraw after 600 ms never replaces a panel that is still sliding
// shut.
constexpr Milliseconds kRedrawDelay = 2 * Glide::kTime;
constexpr Milliseconds kOtherButtonFadeTime = 150ms;

// How far these give way to the menu, as shares of the layout's width or of the finger's way.
constexpr double kPageShift = 0.2;
constexpr double kCircleShift = 0.75;
/// Where a new circle button slides in from.
constexpr double kCircleEntry = 0.25;

}  // namespace

Drawer::Drawer(Main& m, MenuSide side) : m(m), geometry_{m.screen, side} {
    m.relayout.add(*this, Depth::Menu);
}

Drawer& Drawer::other() const {
    if (geometry_.isRight()) return m.side_menu;
    return m.right_side_menu;
}

// Points into the present rows, so the next setRows() ends its validity.
const MenuRow* Drawer::circleRow() const {
    const auto circle = std::ranges::find(list_.rbegin(), list_.rend(), true, &MenuRow::circleButton);
    return circle == list_.rend() ? nullptr : &*circle;
}

std::optional<Bounds> Drawer::circleButtonBounds() const {
    const MenuRow* circle = circleRow();
    if (!circle) return std::nullopt;
    return moon::circleButtonBounds(geometry_, *circle);
}

void Drawer::setRows(MenuRows rows) {
    list_ = std::move(rows);
    if (state_ == State::Hidden) return draw();
    hide();
    // When rows are set again during the wait, one draw remains, and it uses the latest rows.
    pendingDraw_.cancel();
    pendingDraw_ = m.timers.after(kRedrawDelay, lifetime_, [this] { draw(); });
}

void Drawer::draw() {
    pendingDraw_.cancel();
    group_.remove();
    group_ = m.zr_interface.newGroupOnLayer(kMenuLayer);
    panelGroup_ = Group::create(group_);
    circleHolder_ = Group::create(group_);
    drawListenerLayer();

    const MenuRow* circle = circleRow();
    if (!circle) return;
    circleButton_ = drawCircleButton(m, geometry_, circleHolder_, *circle);
    // Read before the moves below, since each later position is counted from this resting x.
    circleHomeX_ = circleButton_.x();
    moveCircleButton(Glide::atOnce(m.transitions), kCircleEntry * m.screen.sw);
    moveCircleButton({m.transitions, Easing::OutQuad}, 0);
}

/// It outlasts a draw, since it may be following a finger.
void Drawer::drawListenerLayer() {
    if (!listenerLayer_) {
        listenerLayer_ =
            Rect::create(m.zr_interface.layer(kListenerLayer), {.anchor = anchor::kTopLeft, .alpha = 0});
        listenerLayer_.setHitTestable(true);
        listenerLayer_.onTouch([this](const TouchEvent& touch) { return blackFieldEventListener(touch); });
    }
    listenerLayer_.setSize(m.screen.real_sw, m.screen.sh);
    listenerLayer_.toFront();
}

void Drawer::bringOut(State state) {
    // A menu reopened during the redraw wait must not show the old rows.
    if (pendingDraw_.pending()) draw();
    if (!panel_.menu) {
        panel_ = drawPanel(m, geometry_, panelGroup_, list_,
                           [this](const MenuRow& row, const RowView& view) { bindRow(row, view); });
    }
    panelGroup_.setVisible(true);
    // Without this, a menu caught while closing would still be settled as hidden by the timer of
    // that closing.
    arrival_.cancel();
    state_ = state;
}

void Drawer::show() {
    m.profile.openSideMenuflag.set(true);
    if (!group_) return;
    // This must precede the opening: the other drawer's closing sends the page layers back to 0,
    // and the glides started later on the same layers replace that movement.
    other().hide();
    bringOut(State::Opening);
    slideOpen({m.transitions, Easing::OutQuad}, {m.transitions, Easing::Linear});
    hideCircleButton();
    other().fadeCircleButton({m.transitions, kOtherButtonFadeTime, Easing::Linear}, 0);
    takeTheKey();
    arrival_ = m.timers.after(Glide::kTime, lifetime_, [this] { settle(State::Shown); });
}

void Drawer::takeTheKey() {
    // The key closes the menu, and leaves alone what lies beneath.
    whileOut_.renew();
    m.back.lendTo(
        whileOut_, [this] { hide(); }, BackHandlers::OtherKeys::PassThrough);
}

void Drawer::slideOpen(const Glide& glide, const Glide& dimming) {
    movePanel(glide, geometry_.openDepth());
    // The page moves less than the panel: on a screen 400 wide and 800 high, with a layout width
    // of 400, the panel comes in by 320 and the page by 80.
    shiftPage(glide, kPageShift * m.screen.sw);
    dim(dimming, 1);
    inputCover_ = m.zr_interface.coverInputs(group_);
}

void Drawer::hide() {
    // A second call while closing would restart the glides and put off their end.
    if (state_ == State::Hidden || state_ == State::Closing) return;
    slideShut({m.transitions, Easing::InQuad}, {m.transitions, Easing::OutQuad});
    arrival_ = m.timers.after(Glide::kTime, lifetime_, [this] { settle(State::Hidden); });
}

// Leaves the state at Closing, so the caller must settle it as Hidden: hide() does so by timer,
// bringBack() directly.
void Drawer::slideShut(const Glide& panelGlide, const Glide& buttonGlide) {
    arrival_.cancel();
    whileOut_.renew();
    state_ = State::Closing;
    movePanel(panelGlide, 0);
    dim(panelGlide, 0);
    shiftPage(panelGlide, 0);
    moveCircleButton(buttonGlide, 0);
    other().fadeCircleButton(buttonGlide, 1);
    inputCover_.release();
}

void Drawer::settle(State state) {
    state_ = state;
    // Forgets the last tapped row, so that it can run again at the next opening.
    lastMenuClick_ = {};
    panelGroup_.setVisible(state != State::Hidden);
    m.variables.setGlobal(sysvar::menuOpened, state == State::Shown ? 1 : 0);
}

void Drawer::keep() {
    // A menu that is still following a finger, or already closing, does not come back.
    keptOut_ = state_ == State::Opening || state_ == State::Shown;
    if (keptOut_) keepList();
}

void Drawer::bringBack() {
    const Glide atOnce = Glide::atOnce(m.transitions);
    // Shutting first returns the page layers, the back key and the inputs, and makes the state
    // Hidden, in which setRows() draws without a wait.
    if (state_ != State::Hidden) {
        slideShut(atOnce, atOnce);
        settle(State::Hidden);
    }
    if (!group_) return;
    if (keptOut_) restoreList();
    draw();
    if (!std::exchange(keptOut_, false)) return;
    bringOut(State::Shown);
    slideOpen(atOnce, atOnce);
    moveCircleButton(atOnce, kCircleShift * m.screen.sw);
    other().fadeCircleButton(atOnce, 0);
    takeTheKey();
    settle(State::Shown);
}

// Uses the same shares as the open position, so show() can carry on smoothly from here. With a
// layout width of 400, a left menu and x at 200, the panel reaches 160, the dimming 0.5, the page
// shift 40 and the button shift 150. A finger deeper than the limit leaves everything where it
// was.
void Drawer::moveToX(double x) {
    const double depth = std::max(geometry_.depthOf(x), 0.0);
    if (depth > (geometry_.isRight() ? geometry_.menuWidth() : m.screen.real_sw)) return;

    const Glide atOnce = Glide::atOnce(m.transitions);
    movePanel(atOnce, DrawerGeometry::partOfScreenCoveredByMenu * depth);
    dim(atOnce, depth / m.screen.sw);
    shiftPage(atOnce, kPageShift * depth);
    moveCircleButton(atOnce, kCircleShift * depth);
    other().fadeCircleButton(atOnce, 0);
}

void Drawer::hideCircleButton() {
    moveCircleButton({m.transitions, Easing::InQuad}, kCircleShift * m.screen.sw);
}

void Drawer::movePanel(const Glide& glide, double depth) const {
    glide(panel_.menu, {.x = geometry_.xAt(depth)});
}

void Drawer::dim(const Glide& glide, double alpha) const {
    glide(panel_.blackField, {.alpha = alpha});
    glide(panel_.menu_bg_shadow, {.alpha = alpha});
}

void Drawer::shiftPage(const Glide& glide, double distance) const {
    for (int layer = InterfaceKit::kBottomLayer; layer < kMenuLayer; ++layer) {
        glide(m.zr_interface.layer(layer), {.x = geometry_.inward() * distance});
    }
}

// Positive distances lead right for both menus, since the button sits in the right corner
// whichever side the menu is on.
void Drawer::moveCircleButton(const Glide& glide, double distance) const {
    glide(circleButton_, {.x = circleHomeX_ + distance});
}

void Drawer::fadeCircleButton(const Glide& glide, double alpha) const {
    glide(circleHolder_, {.alpha = alpha});
}

}  // namespace moon
