#pragma once

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/random.h"
#include "platform/system.h"
#include "platform/timers.h"

namespace moon {

/// What differs between a real run and a test.
struct PlatformOptions {
    const Clock& clock;
    DirectoryPaths directories;
    SystemOptions system;
};

/// Everything that the app asks of the machine, for one run. Members are built from top to bottom.
struct Platform {
    explicit Platform(const PlatformOptions& options)
        : clock(options.clock), files(options.directories), system(clock, options.system) {}

    const Clock& clock;
    Timers timers{clock};
    Files files;
    System system;
    /// The books' generator, which rooms reseed.
    Random random;
};

}  // namespace moon
