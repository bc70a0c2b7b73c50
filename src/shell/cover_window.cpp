/*
 * Fades a full-screen group in and out on a given layer and fills it through a stored drawing
 * callback. Opening builds the root, covers the input and runs the callback, which may stack
 * buttons from the bottom up. Each button raises a shared mark, and placeAboveButtons centres a
 * node in what is left above it, so buttons have to be added first. A relayout runs the same
 * callback again on the emptied root.
 */
#include "shell/cover_window.h"

#include <algorithm>

#include "core/main.h"
#include "core/screen_metrics.h"
#include "core/ui/interface_kit.h"
#include "core/ui/relayout.h"
#include "platform/scene/scene.h"
#include "platform/scene/transitions.h"

namespace moon {
namespace {

constexpr Milliseconds kFadeTime = 150ms;

}  // namespace

CoverWindow::CoverWindow(Main& m, int layer, Color background)
    : m(m), layer_(layer), background_(background) {
    m.relayout.add(*this, Depth::Window);
}

// A window that is already fading out is not noted, so a relayout does not draw it again just
// before its root goes.
void CoverWindow::keep() {
    onShow_ = isOpen() && !closing_;
}

void CoverWindow::bringBack() {
    if (!std::exchange(onShow_, false)) return;
    redraw();
}

void CoverWindow::open(Drawing draw) {
    if (isOpen()) return;
    draw_ = std::move(draw);
    closing_ = false;
    root_ = m.zr_interface.newGroupOnLayer(layer_, {.alpha = 0});
    inputCover_ = m.zr_interface.coverInputs(root_);
    redraw();
    m.transitions.to(root_, {.time = kFadeTime, .alpha = 1});
}

void CoverWindow::redraw() {
    root_.removeChildren();
    m.zr_interface.newBackdrop(root_, background_);
    content_ = Group::create(root_);
    // The mark starts afresh with each drawing; otherwise a redraw would stack its buttons on top
    // of the old count.
    buttonsTop_ = 97 * m.screen.shx;
    draw_(content_);
}

void CoverWindow::close(Callback then) {
    // A second call returns here, and its `then` is dropped.
    if (std::exchange(closing_, true)) return;
    // Stops a fade-in that may still be running, which would work against the fade-out on the same
    // alpha.
    m.transitions.cancel(root_);
    m.transitions.to(root_, {.time = kFadeTime, .alpha = 0, .onComplete = [this, then = std::move(then)] {
                                 root_.remove();
                                 inputCover_.release();
                                 if (then) then();
                             }});
}

// With the default share a button is 7.5 hundredths of the screen high: the first spans 89.5 to
// 97, and after the gap of 2 the next one ends at 87.5.
void CoverWindow::addButton(std::string text, Callback action, double heightShare) {
    const ScreenMetrics& screen = m.screen;
    const double height = heightShare * screen.sh;
    m.zr_interface.drawButton(content_, {.text = std::move(text),
                                         .x = screen.centerX,
                                         .y = buttonsTop_ - height / 2,
                                         .width = 0.8 * screen.sw,
                                         .height = height,
                                         .color = Color::grey(0.6),
                                         .textColor = kBlack,
                                         .shadow = true,
                                         .listener = std::move(action)});
    buttonsTop_ -= height + 2 * screen.shx;
}

void CoverWindow::placeAboveButtons(const Node& node) const {
    // With the mark at 80 and a node 20 high, the middle is (80 - 5) / 2 = 37.5. The lower bound
    // of half the height keeps the top of a tall node on the screen.
    const double middle = std::max((buttonsTop_ - node.height() / 4) / 2, node.height() / 2);
    const Point now = node.contentBounds().center();
    node.moveBy(m.screen.centerX - now.x, middle - now.y);
}

}  // namespace moon
