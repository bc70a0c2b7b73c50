#include "platform/random.h"

#include <bit>
#include <cmath>
#include <limits>

#include "platform/system.h"

namespace moon {

Random::Random() {
    for (const unsigned char byte : systemRandomBytes(sizeof state_)) state_ = state_ << 8 | byte;
}

void Random::seed(double number) {
    // Both zeros, and all the bit patterns that are not a number, make one seed.
    state_ = number == 0 || std::isnan(number) ? 0 : std::bit_cast<std::uint64_t>(number);
}

double Random::fraction() {
    return static_cast<double>(next() >> 11) * 0x1p-53;
}

// SplitMix64. The standard distributions won't do: each library draws them in its own way.
std::uint64_t Random::next() {
    std::uint64_t bits = state_ += 0x9e3779b97f4a7c15;
    bits = (bits ^ bits >> 30) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ bits >> 27) * 0x94d049bb133111eb;
    return bits ^ bits >> 31;
}

std::uint64_t Random::upTo(std::uint64_t highest) {
    const std::uint64_t mask = std::numeric_limits<std::uint64_t>::max() >> std::countl_zero(highest | 1);
    std::uint64_t draw = next() & mask;
    while (draw > highest) draw = next() & mask;
    return draw;
}

}  // namespace moon
