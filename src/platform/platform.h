#pragma once

#include "platform/alerts.h"
#include "platform/app_events.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/random.h"
#include "platform/secrets.h"
#include "platform/system.h"
#include "platform/timers.h"

namespace moon {

/// What differs between a real run and a test.
struct PlatformOptions {
    const Clock& clock;
    DirectoryPaths directories;
    SystemOptions system;
    HttpOptions http;
    std::shared_ptr<Secrets> secrets = std::make_shared<MemorySecrets>();
    Orientation orientation = Orientation::Portrait;
};

/// Everything that the app asks of the machine, for one run. Members are built from top to bottom.
struct Platform {
    explicit Platform(const PlatformOptions& options)
        : clock(options.clock),
          files(options.directories),
          system(clock, options.system),
          http(timers, files, options.http),
          secrets(options.secrets),
          scene(clock, frames, options.orientation) {}

    const Clock& clock;
    Timers timers{clock};
    Files files;
    System system;
    Http http;
    Audio audio{clock, timers};
    const std::shared_ptr<Secrets> secrets;
    /// The books' generator, which rooms reseed.
    Random random;

    Frames frames{clock, timers};
    Fonts fonts;
    Scene scene;
    Transitions transitions{clock, timers, frames};
    Alerts alerts;
    AppEvents events;
};

}  // namespace moon
