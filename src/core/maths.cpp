/*
 * Measures directions and distances on a plane whose y grows downwards, and draws random values.
 * The other angle functions build on `find_angle`, whose zero points left.
 */
#include "core/maths.h"

#include <cmath>
#include <numbers>
#include <numeric>

#include "platform/random.h"

namespace moon {
namespace {

constexpr double kPi = std::numbers::pi;

}  // namespace

double find_angle(Point point, Point origin) {
    const double distance = find_distance(point, origin);
    const double sine = distance == 0 ? 0 : (point.x - origin.x) / distance;
    // Left gives 0, above π/2 and right π; below the origin the sign turns, so straight down is
    // -π/2.
    const double angle = std::asin(sine) + kPi / 2;
    return point.y > origin.y ? -angle : angle;
}

double find_angle_degrees(Point point, Point origin) {
    const double degrees = find_angle(point, origin) * 180 / kPi + 90;
    // Right comes out as 180 + 90 = 270 and is brought back to -90.
    return degrees > 180 ? degrees - 360 : degrees;
}

double find_distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

Point rotate_point(Point point, Point origin, double degrees) {
    const double distance = find_distance(point, origin);
    // The swapped arguments make zero point right, as cosine and sine expect: (1, 0) turned by 90
    // about (0, 0) becomes (0, 1).
    const double angle = degrees * kPi / 180 + find_angle(origin, point);
    return {distance * std::cos(angle), distance * std::sin(angle)};
}

double average(std::span<const double> numbers) {
    return std::accumulate(numbers.begin(), numbers.end(), 0.0) / static_cast<double>(numbers.size());
}

bool chance(Random& random, int n, bool flag) {
    return random.between(1, n) == 1 ? !flag : flag;
}

int p1m1(Random& random) {
    return chance(random, 2) ? -1 : 1;
}

std::optional<Drawn> getRandomFrom(Random& random, const Table& list) {
    if (list.size() == 0) return std::nullopt;
    // Positions start at 1, as in Lua.
    const int position = random.between(1, list.size());
    return Drawn{list[position], position};
}

}  // namespace moon
