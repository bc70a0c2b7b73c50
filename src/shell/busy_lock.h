#pragma once

#include <string>

#include "platform/scene/shapes.h"
#include "platform/timers.h"

namespace moon {

struct Main;

/// Keeps long operations from overlapping. While it is held a wait screen covers the app, and after
/// a while offers a way out. It has no owner: anyone may release it, held or not.
class BusyLock {
public:
    explicit BusyLock(Main& m) : m(m) {}

    /// Takes the lock. False, with nothing changed, when it is held already.
    bool isntLocked();
    void lockOut();
    bool menuLock() const { return menuLock_; }

    /// Builds the wait screen for the present screen metrics, hidden. The lock stays as it is.
    void createWaitScreen();

private:
    struct WayOut {
        Rect button;
        Node label;
    };

    WayOut drawWayOut(std::string label, double y, Callback action);
    void spin();
    void hideWaysOut();
    void cancel();
    void returnToMainMenu();

    Main& m;
    bool menuLock_ = false;
    Group screen_;
    Node backdrop_;
    Node spinner_;
    Node notice_;
    WayOut cancel_;
    WayOut reset_;
};

}  // namespace moon
