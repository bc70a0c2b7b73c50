#pragma once

#include "platform/clock.h"

namespace moon::detail {

/// How a scroll view's content moves along one axis. Positions run from `end`, which is never
/// positive, up to zero.
struct ScrollAxis {
    double position = 0;
    /// Units per millisecond.
    double velocity = 0;
    bool bounces = true;

    /// Follows the finger, reluctantly beyond an end.
    void drag(double distance, double end);

    /// Coasts, and springs back from beyond an end. False once it is at rest.
    bool glide(Milliseconds time, double end);
};

}  // namespace moon::detail
