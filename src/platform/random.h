#pragma once

#include <cstdint>

namespace moon {

/// A pseudo-random generator that can be reseeded. Readers in one room share only a seed, so equal
/// seeds give equal draws on every machine and in every version. Not for ids or secrets.
class Random {
public:
    /// Seeded from the system's random source.
    Random();
    explicit Random(double number) { seed(number); }

    /// Any number will do, also one that is not whole or not finite.
    void seed(double number);

    /// From 0 up to, but not including, 1.
    double fraction();

    /// A whole number from `low` to `high`, both included; `low` when the range is empty.
    template <typename Integer>
    Integer between(Integer low, Integer high) {
        if (high <= low) return low;
        const auto first = static_cast<std::uint64_t>(low);
        return static_cast<Integer>(first + upTo(static_cast<std::uint64_t>(high) - first));
    }

private:
    std::uint64_t next();
    std::uint64_t upTo(std::uint64_t highest);

    std::uint64_t state_ = 0;
};

}  // namespace moon
