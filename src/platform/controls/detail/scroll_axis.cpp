/*
 * Moves one axis of a scroll view: it squeezes a drag beyond the ends, then lets speed and
 * overshoot die away exponentially by elapsed time, not by count of frames.
 */
#include "platform/controls/detail/scroll_axis.h"

#include <algorithm>
#include <cmath>

namespace moon::detail {
namespace {

constexpr double kShareBeyondEnd = 0.4;
constexpr double kRestingSpeed = 0.02;
constexpr double kRestingDistance = 0.5;

/// Each is the time in which its quantity falls to 1/e.
constexpr Milliseconds kFriction = 325ms;
constexpr Milliseconds kBraking = 30ms;
constexpr Milliseconds kSpring = 80ms;

double decay(Milliseconds time, Milliseconds constant) {
    return std::exp(-static_cast<double>(time.count()) / static_cast<double>(constant.count()));
}

}  // namespace

void ScrollAxis::drag(double distance, double end) {
    const auto inside = [end](double at) { return std::clamp(at, end, 0.0); };
    // Where the content would be if nothing held it back.
    const double free = inside(position) + (position - inside(position)) / kShareBeyondEnd + distance;
    // The overshoot is stored squeezed, so it is stretched back before the distance is added: 8
    // past zero counts as 20, a drag of 10 makes it 30, and 12 is stored.
    position = inside(free) + (bounces ? (free - inside(free)) * kShareBeyondEnd : 0);
}

bool ScrollAxis::glide(Milliseconds time, double end) {
    const bool wasBeyond = position < end || position > 0;
    const Milliseconds slowing = wasBeyond ? kBraking : kFriction;
    const double kept = decay(time, slowing);
    // This is the exact distance covered while the speed decays, so under one constant two short
    // steps add up to the same as one long step.
    position += velocity * static_cast<double>(slowing.count()) * (1 - kept);
    velocity *= kept;

    const double nearest = std::clamp(position, end, 0.0);
    const double excess = bounces ? (position - nearest) * decay(time, kSpring) : 0;
    position = nearest + excess;
    if (std::abs(velocity) >= kRestingSpeed || std::abs(excess) >= kRestingDistance) return true;
    position = nearest;
    velocity = 0;
    return false;
}

}  // namespace moon::detail
