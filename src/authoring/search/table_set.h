#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <unordered_map>

namespace moon {

/// The tables that a walk has met, by address. A large book holds some hundred thousand tables, and
/// a hash of them all would cost more than the walk itself. But a walk meets tables about in the
/// order in which they were made, which is where they lie, so it keeps one bit for each place in the
/// regions of the heap that it has met, and seldom leaves the region of the last table.
class TableSet {
public:
    /// True when the table was not in the set yet. No table (null) is never added.
    bool insert(const void* table) {
        if (!table) return false;
        const auto address = std::bit_cast<std::uintptr_t>(table);
        if (const std::uintptr_t region = address >> kRegionBits; !lastBlock_ || region != lastRegion_) {
            lastBlock_ = &blocks_[region];
            lastRegion_ = region;
        }
        const std::uintptr_t place = (address & kRegionMask) / kGrain;
        std::uint64_t& word = (*lastBlock_)[place / kWordBits];
        const std::uint64_t bit = std::uint64_t{1} << (place % kWordBits);
        if ((word & bit) != 0) return false;
        word |= bit;
        return true;
    }

private:
    static constexpr int kRegionBits = 16;
    static constexpr std::uintptr_t kRegionMask = (std::uintptr_t{1} << kRegionBits) - 1;
    /// Every table is longer than this, so no two of them begin within it.
    static constexpr std::uintptr_t kGrain = 16;
    static constexpr std::uintptr_t kWordBits = 64;
    using Block = std::array<std::uint64_t, (kRegionMask + 1) / kGrain / kWordBits>;

    /// Their places stay when more are added.
    std::unordered_map<std::uintptr_t, Block> blocks_;
    std::uintptr_t lastRegion_ = 0;
    Block* lastBlock_ = nullptr;
};

}  // namespace moon
