#include "shell/app_listeners.h"

#include "authoring/search/search_screen.h"
#include "authoring/top_controls.h"
#include "core/core.h"
#include "core/main.h"
#include "engine/pipeline.h"
#include "presentation/editors/editors.h"
#include "shell/background.h"
#include "shell/busy_lock.h"
#include "shell/forms/forms.h"
#include "shell/main_menu.h"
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
    if (event.key == Key::Tab) m.side_menu.show();
    return event.key == Key::Tab;
}

void AppListeners::onTurn() {
    m.startup.placeVersionLabel();
    // Dragging a window's corner can turn it to and fro; only the last turn is drawn.
    redraw_.cancel();
    redraw_ = m.timers.after(kRedrawDelay, lifetime_, [this] {
        // Before the page, so that a book's own background is not replaced.
        m.background.setBlack();
        redrawScreen();
        // After the page, which it hides again and whose back key it takes.
        m.search.relayout();
        m.busy.createWaitScreen();
    });
}

void AppListeners::redrawScreen() {
    const BackHandler handler = m.back.screenHandler();
    if (m.forms.redraw()) {
        // The form stays, with what was typed into it.
    } else if (m.pipeline.view() && m.book.currentPage) {
        // A page that another screen hides would bring its boxes out over that screen.
        if (m.pipeline.view().visible()) m.editors.keepOpenBoxes();
        m.pipeline.goAway();
        // A preview is shown as it was: waiting for its pages, or offering to load them.
        m.pipeline.showPageNew({.id = *m.book.currentPage, .zr_transition = Arrival::Appear, .noCalc = true});
    } else if (handler == m.topControls.inStoryBackButtonFunction) {
        // The page is away for a moment, and what took it away brings it back.
    } else if (handler != m.back.memoryBackButtonFunction) {
        handler();
    } else if (m.mainMenu.menuGroup) {
        m.mainMenu.menuGroup.remove();
        // The menu on show is drawn anew, not left for the catalogue that it may have led to before.
        m.mainMenu.showMainMenu(MenuLeadOn::Nowhere);
    }
}

}  // namespace moon
