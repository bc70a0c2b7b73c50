#pragma once

#include <memory>

#include "platform/timers.h"

class QTimer;

namespace moon {

/// Runs timers from the event loop, which sleeps until the next is due.
class TimerPump {
public:
    TimerPump(Timers& timers, const Clock& clock);
    ~TimerPump();
    TimerPump(const TimerPump&) = delete;
    TimerPump& operator=(const TimerPump&) = delete;

private:
    void arm();

    Timers& timers_;
    const Clock& clock_;
    std::unique_ptr<QTimer> alarm_;
};

}  // namespace moon
