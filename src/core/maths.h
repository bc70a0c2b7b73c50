#pragma once

#include <optional>
#include <span>

#include "platform/scene/geometry.h"
#include "script/value.h"

namespace moon {

class Random;

/// The direction of `point` as seen from `origin`, in radians from -π to π.
double find_angle(Point point, Point origin);
/// The same on the screen, in degrees: 0 below, 90 to the left, 180 above, -90 to the right.
double find_angle_degrees(Point point, Point origin);
double find_distance(Point a, Point b);
/// Where `point` lies relative to `origin` once it has been turned about it.
Point rotate_point(Point point, Point origin, double degrees);

/// Zero counts as positive.
constexpr int sign(double number) {
    return number >= 0 ? 1 : -1;
}
/// Of at least one number.
double average(std::span<const double> numbers);

/// The flag, negated in one case out of `n`.
bool chance(Random& random, int n, bool flag = false);
/// -1 or 1.
int p1m1(Random& random);

struct Drawn {
    Value entry;
    int position;
};
/// Nothing for an empty list.
std::optional<Drawn> getRandomFrom(Random& random, const Table& list);

}  // namespace moon
