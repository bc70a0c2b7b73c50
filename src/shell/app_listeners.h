#pragma once

#include "platform/app_events.h"
#include "platform/timers.h"

namespace moon {

struct Main;

/// Turns keys and turns of the device into the app's actions, for the whole run.
class AppListeners {
public:
    explicit AppListeners(Main& m);

    /// Whether the left Control key is held.
    bool cntrlPressed() const { return cntrlPressed_; }

private:
    bool onKeyEvent(const KeyEvent& event);
    void onTurn();

    Main& m;
    bool cntrlPressed_ = false;
    Timer redraw_;
    Lifetime lifetime_;
};

}  // namespace moon
