#include "shell/app_listeners.h"

#include "core/back_handlers.h"
#include "core/core.h"
#include "core/main.h"
#include "core/ui/relayout.h"
#include "shell/background.h"
#include "shell/busy_lock.h"
#include "shell/menus/left_menu.h"
#include "shell/start/startup.h"

namespace moon {
namespace {

constexpr Milliseconds kRedrawDelay = 100ms;

}  // namespace

AppListeners::AppListeners(Main& m) : m(m) {
    m.platform.events.onKey(lifetime_, [this](const KeyEvent& event) { return onKeyEvent(event); });
    m.scene.onOrientation(lifetime_, [this](Orientation orientation) {
        if (orientation == Orientation::Portrait || !this->m.core.staysInPortrait()) onTurn();
    });
}

bool AppListeners::onKeyEvent(const KeyEvent& event) {
    if (event.key == Key::LeftControl) {
        cntrlPressed_ = event.phase == KeyPhase::Down;
        return true;
    }
    if (event.phase != KeyPhase::Up) return false;
    if (event.key == Key::Back || event.key == Key::Escape) return !m.back.press();
    // What lies on top takes the key, as it takes the back key.
    if (event.key == Key::Tab && m.back.screenTakesOtherKeys()) m.side_menu.show();
    return event.key == Key::Tab;
}

void AppListeners::onTurn() {
    m.startup.placeVersionLabel();
    // Dragging a window's corner can turn it to and fro; only the last turn is drawn.
    redraw_.cancel();
    redraw_ = m.timers.after(kRedrawDelay, lifetime_, [this] {
        // Before the page, so that a book's own background is not replaced.
        m.background.setBlack();
        m.relayout.run();
        m.busy.createWaitScreen();
    });
}

}  // namespace moon
