/*
 * Reads the time since the start and since the epoch, both rounded down, and turns a number into a
 * bounded duration.
 */
#include "platform/clock.h"

#include <algorithm>

namespace moon {

Milliseconds SystemClock::elapsed() const {
    return std::chrono::floor<Milliseconds>(std::chrono::steady_clock::now() - start_);
}

Seconds SystemClock::sinceEpoch() const {
    return std::chrono::floor<Seconds>(std::chrono::system_clock::now().time_since_epoch());
}

Milliseconds toMilliseconds(double milliseconds) {
    constexpr Milliseconds kCentury = std::chrono::years(100);
    // Written as a negation so that NaN gives 0 too; infinity is held to the century below.
    if (!(milliseconds > 0)) return 0ms;
    const double bounded = std::min(milliseconds, static_cast<double>(kCentury.count()));
    return Milliseconds(static_cast<Milliseconds::rep>(bounded));
}

}  // namespace moon
