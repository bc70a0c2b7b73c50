/*
 * Guards long work with a single lock and shows a wait screen while it is held. isntLocked() hands
 * out a hold, and lockOut() gives it back or, called without one, breaks whatever lock there is.
 * The wait screen starts as a dimmed backdrop with a spinner; when the server is slow, a notice
 * and two ways out follow. It is built ahead of need and only faded in and out, but a turn or a
 * change of language builds it anew. Its progress is worked out from takenAt_, so a rebuilt screen
 * continues the same wait.
 */
#include "shell/busy_lock.h"

#include <algorithm>
#include <utility>

#include "core/back_handlers.h"
#include "core/core.h"
#include "core/main.h"
#include "core/screen_metrics.h"
#include "core/translator.h"
#include "core/ui/interface_kit.h"
#include "engine/pipeline.h"
#include "online/catalogue/catalogue.h"
#include "platform/scene/text.h"
#include "platform/scene/transitions.h"
#include "shell/main_menu.h"

namespace moon {
namespace {

/// After this long the server counts as slow.
constexpr Milliseconds kSlowServer = 8000ms;
constexpr Milliseconds kQuickFade = 300ms;
constexpr Milliseconds kSlowFade = 2000ms;
constexpr Milliseconds kTurnTime = 2000ms;
constexpr double kShown = 0.99;

}  // namespace

BusyHold BusyLock::isntLocked() {
    // An empty hold tells the caller that the lock is already taken; the running wait is left as
    // it is.
    if (held_) return {};
    // Its texts are those of the language in which it was built.
    if (builtIn_ != m.core.CURRENT_LANGUAGE) createWaitScreen();
    // The hold and its time must be set before showWait(), which measures from takenAt_.
    // Rebuilding comes earlier still, while held_ is empty, so that it does not start the wait
    // itself.
    held_ = BusyHold(takes_.next());
    takenAt_ = m.clock.elapsed();
    // Text inputs float above all drawing, so the wait screen hides them as an alert does.
    m.zr_interface.coverInputsWithAlert();
    showWait();
    return held_;
}

void BusyLock::lockOut(BusyHold hold) {
    // A job that ends after its lock was broken brings an outdated hold, which must not release
    // the lock of a newer job. An empty hold releases nothing either.
    if (hold && hold == held_) letGo();
}

void BusyLock::lockOut() {
    // Remembers the hold as abandoned; this has to come before letGo(), which empties held_.
    if (held_) left_.insert(held_);
    letGo();
}

void BusyLock::letGo() {
    // Emptying held_ first makes a second release do nothing, so inputs are uncovered once for
    // each time they were covered.
    if (!std::exchange(held_, {})) return;
    m.zr_interface.uncoverInputsAfterAlert();
    for (const Node& node : screen_.children()) {
        // Cancelling here would also stop the rotation while the spinner is still visible.
        if (node == spinner_) continue;
        m.transitions.cancel(node);
        m.transitions.to(node, {.time = kQuickFade, .alpha = 0});
    }
    // The spinner turns for as long as it can be seen, and no longer.
    m.transitions.to(
        spinner_, {.time = kQuickFade, .alpha = 0, .onComplete = [this] { m.transitions.cancel(spinner_); }});
}

void BusyLock::showWait() {
    struct Fade {
        Node node;
        Milliseconds delay;
        Milliseconds time;
        double alpha;
    };
    // Delays count from the moment the lock was taken. The backdrop appears twice, and its entries
    // must stay in this order: when both are already over, the last one sets the final alpha.
    const Fade fades[] = {
        {backdrop_, 0ms, kQuickFade, 0.75},
        {spinner_, 0ms, kQuickFade, kShown},
        {backdrop_, kSlowServer - 500ms, kSlowFade, 1},
        {notice_, kSlowServer, kSlowFade, kShown},
        {cancel_.button, kSlowServer + 700ms, kSlowFade, kShown},
        {reset_.button, kSlowServer + 700ms, kSlowFade, kShown},
        {cancel_.label, kSlowServer + 1000ms, kSlowFade, kShown},
        {reset_.label, kSlowServer + 1000ms, kSlowFade, kShown},
    };

    // A lock taken within 300 ms of a release meets fades that are still running, and they would
    // work against the new ones.
    for (const Node& node : screen_.children()) m.transitions.cancel(node);
    // These may still be half visible from the last wait, and their own fades are seconds away.
    // The backdrop and spinner keep their alpha and go on from it.
    hideWaysOut();
    spin();
    // A wait screen built anew for a turn goes on from where the old one was.
    const Milliseconds since = m.clock.elapsed() - takenAt_;
    for (const Fade& fade : fades) {
        const Milliseconds end = fade.delay + fade.time;
        if (since >= end) {
            fade.node.setAlpha(fade.alpha);
        } else {
            // Keeps the end of each fade where it was. After 8500 ms the notice, due from 8000 to
            // 10000, fades in over 1500 ms at once; after 3000 ms it still waits 5000 ms and takes
            // the full 2000.
            const Milliseconds start = std::max(fade.delay, since);
            m.transitions.to(fade.node, {.time = end - start, .delay = start - since, .alpha = fade.alpha});
        }
    }
}

void BusyLock::createWaitScreen() {
    const ScreenMetrics& screen = m.screen;
    const double x = screen.real_sw / 2;
    screen_.remove();
    screen_ = m.zr_interface.newGroupAboveLayers();
    builtIn_ = m.core.CURRENT_LANGUAGE;

    backdrop_ = m.zr_interface.newBackdrop(screen_, kBlack);
    spinner_ = m.zr_interface.newImage(
        screen_, "wait.png",
        {.x = x, .y = screen.sh / 2, .width = 15 * screen.swx, .height = 15 * screen.swx});
    cancel_ = drawWayOut(m.Rus("Отмена"), 0.75 * screen.sh, [this] { cancel(); });
    reset_ = drawWayOut(m.Rus("В главное меню"), 0.85 * screen.sh, [this] { returnToMainMenu(); });
    notice_ = Text::create(
        screen_, {.text = m.Rus(
                      "Сервер молчит дольше обычного. Если у вас медленный Интернет, то есть смысл подождать "
                      "немного. Если с Интернетом всё в порядке, то попробуйте позже, на сервере технические "
                      "работы. Приносим извинения за доставленные неудобства."),
                  .x = x,
                  .width = 0.8 * screen.sw,
                  .fontSize = 0.8 * screen.defaultFontSize});
    // In landscape the column is narrow, and the notice would rise above the screen.
    notice_.setY(std::max(0.15 * screen.sh, notice_.height() / 2 + screen.shx));

    for (const Node& node : screen_.children()) node.setAlpha(0);
    // During a wait the new nodes start out invisible, so the wait has to be brought up to its
    // present stage.
    if (held_) showWait();
}

BusyLock::WayOut BusyLock::drawWayOut(std::string label, double y, Callback action) {
    const ScreenMetrics& screen = m.screen;
    const double x = screen.real_sw / 2;
    const Rect button = Rect::create(screen_, {.x = x,
                                               .y = y,
                                               .width = 0.6 * screen.sw,
                                               .height = 0.1 * screen.sw,
                                               .fill = kBlack,
                                               .stroke = {.width = 1}});
    button.onTap([this, button, action = std::move(action)] {
        button.setScale(0.9, 0.95);
        // Set before the action runs, because the action may take long or change the screen. The
        // timer is tied to the button it restores.
        m.timers.after(kQuickFade, button, [button] { button.setScale(1); });
        action();
    });
    return {button, Text::create(screen_, {.text = std::move(label),
                                           .x = x,
                                           .y = y,
                                           .width = button.width(),
                                           .fontSize = screen.defaultFontSize,
                                           .align = Align::Center})};
}

void BusyLock::spin() {
    // The target is an absolute 360 degrees, so a spinner left at 200 would otherwise turn only
    // 160.
    spinner_.setRotation(0);
    m.transitions.to(spinner_, {.time = kTurnTime,
                                .rotation = 360,
                                .easing = Easing::InOutQuad,
                                .iterations = TransitionOptions::kForever});
}

void BusyLock::hideWaysOut() {
    notice_.setAlpha(0);
    for (const WayOut& way : {cancel_, reset_}) {
        way.button.setAlpha(0);
        way.label.setAlpha(0);
    }
}

void BusyLock::cancel() {
    // Released first, so that the back press is handled with no lock held.
    lockOut();
    m.back.press();
}

void BusyLock::returnToMainMenu() {
    lockOut();
    m.mainMenu.menuGroup.remove();
    m.catalogue.refreshBooksGroup();
    m.pipeline.goAway();
    m.mainMenu.showMainMenu();
    // Releases a lock that one of the steps above may have taken; with none held it does nothing.
    lockOut();
}

}  // namespace moon
