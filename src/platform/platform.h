#pragma once

#include "platform/clock.h"
#include "platform/timers.h"

namespace moon {

/// What differs between a real run and a test.
struct PlatformOptions {
    const Clock& clock;
};

/// Everything that the app asks of the machine, for one run. Members are built from top to bottom.
struct Platform {
    explicit Platform(const PlatformOptions& options) : clock(options.clock) {}

    const Clock& clock;
    Timers timers{clock};
};

}  // namespace moon
