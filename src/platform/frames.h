#pragma once

#include "platform/listeners.h"
#include "platform/timers.h"

namespace moon {

/// The beat of everything that moves: sixty ticks a second while anyone listens, and none at rest.
class Frames {
public:
    static constexpr int kPerSecond = 60;

    Frames(const Clock& clock, Timers& timers) : clock_(clock), timers_(timers) {}

    /// Calls back once a frame, until the subscription is cancelled or its owner is gone.
    Subscription onFrame(Owner owner, Callback callback);

private:
    struct Tick {};

    void scheduleTick();

    const Clock& clock_;
    Timers& timers_;
    Listeners<Tick> listeners_;
    Timer nextTick_;
    Lifetime lifetime_;
};

}  // namespace moon
