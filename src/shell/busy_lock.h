#pragma once

#include <set>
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
///
/// A wait that the reader leaves (by the wait screen's ways out, or by a screen that takes over) ends
/// its operation: the requests that carry its hold are abandoned.
class BusyLock {
public:
    explicit BusyLock(Main& m) : m(m) {}

    /// Takes the lock. A hold that tests false, with nothing changed, when it is held already.
    [[nodiscard]] BusyHold isntLocked();
    /// Frees the lock while this take holds it; a later take keeps it. Its operation has ended.
    void lockOut(BusyHold hold);
    /// Frees the lock whoever holds it, and the take that held it counts as left: only for the screen
    /// that takes over from whatever waited, and for the wait screen's own ways out.
    void lockOut();

    /// Whether the reader left this take's wait before its operation let go of it.
    bool wasLeft(BusyHold hold) const { return left_.contains(hold); }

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
    void letGo();
    void hideWaysOut();
    void cancel();
    void returnToMainMenu();

    Main& m;
    IdSource takes_;
    BusyHold held_;
    /// Few: one for each wait that the reader left.
    std::set<BusyHold> left_;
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
