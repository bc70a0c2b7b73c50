#pragma once

#include <vector>

#include "platform/timers.h"

namespace moon {

/// The timers that all open editors share.
struct EditorTimers {
    /// They keep the icons of very tall editors in sight.
    std::vector<Timer> editGroupTimers;
    /// While it is pending, a wrong command opens no second dialog.
    Timer errorGuard;
    /// Pending while a button of a palette is held.
    Timer longPress;
};

}  // namespace moon
