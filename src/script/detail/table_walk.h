#pragma once

#include <cstddef>
#include <unordered_map>

namespace moon::detail {

/// Keeps a recursive walk over nested tables finite and short, whatever a script has built: a table
/// inside itself, nesting without end, or a few tables that hold each other along billions of paths.
class TableWalk {
public:
    /// The outermost table lies at depth 1.
    explicit TableWalk(int maxDepth) : depthLeft_(maxDepth) {}

    /// False when the table is not to be walked here. Otherwise `leave` must follow.
    bool enter(const void* table) {
        if (depthLeft_ <= 0) return false;
        Visit& visit = visits_[table];
        if (visit.open || visit.cost > repeatsLeft_) return false;
        repeatsLeft_ -= visit.cost;
        visit.open = true;
        --depthLeft_;
        return true;
    }

    void leave(const void* table, std::size_t entryCount) {
        visits_[table] = {.open = false, .cost = entryCount + 1};
        ++depthLeft_;
    }

private:
    struct Visit {
        bool open = false;
        /// Of walking the table once more. The first time is free.
        std::size_t cost = 0;
    };

    std::unordered_map<const void*, Visit> visits_;
    int depthLeft_;
    std::size_t repeatsLeft_ = 250'000;
};

}  // namespace moon::detail
