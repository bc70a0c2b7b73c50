#pragma once

#include <string>

#include "core/busy_hold.h"
#include "platform/scene/shapes.h"
#include "platform/timers.h"

namespace moon {

struct Main;

/// Keeps long operations from overlapping. While it is held a wait screen covers the app, and after
/// a while offers a way out.
///
/// Each take is known by the hold that it gives, so that an operation which outlived its screen, as a
/// request that gives up long after the user left it, frees its own take and never another's:
///
///     const BusyHold hold = m.busy.isntLocked();
///     if (!hold) return;
///     fetch([this, hold] { m.busy.lockOut(hold); });
class BusyLock {
public:
    explicit BusyLock(Main& m) : m(m) {}

    /// Takes the lock. A hold that tests false, with nothing changed, when it is held already.
    BusyHold isntLocked();
    /// Frees the lock while this take holds it; a later take keeps it.
    void lockOut(BusyHold hold);
    /// Frees the lock whoever holds it: for the screen that takes over from whatever waited, and for
    /// the wait screen's own ways out.
    void lockOut();

    /// The take in force; false when the lock is free.
    BusyHold holder() const { return held_; }
    bool menuLock() const { return static_cast<bool>(held_); }

    /// Builds the wait screen for the present screen metrics. While the lock is held it shows what it
    /// showed before, its ways out included once they are due.
    void createWaitScreen();

private:
    struct WayOut {
        Rect button;
        Node label;
    };

    WayOut drawWayOut(std::string label, double y, Callback action);
    /// Fades the wait screen in as far as it has come since the take.
    void showWait();
    void spin();
    void hideWaysOut();
    void cancel();
    void returnToMainMenu();

    Main& m;
    IdSource takes_;
    BusyHold held_;
    Milliseconds takenAt_{0};
    std::string builtIn_;
    Group screen_;
    Node backdrop_;
    Node spinner_;
    Node notice_;
    WayOut cancel_;
    WayOut reset_;
};

}  // namespace moon
