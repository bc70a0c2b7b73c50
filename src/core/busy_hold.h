#pragma once

#include "core/id_source.h"

namespace moon {

/// One take of the busy lock. The operation that took it keeps it, so that its way out frees that
/// take and never a later one. It tests false when the lock was held already, and so was not taken.
class BusyHold {
public:
    BusyHold() = default;
    explicit BusyHold(WorkId take) : take_(take) {}

    explicit operator bool() const { return take_ != WorkId::None; }
    bool operator==(const BusyHold&) const = default;
    /// Takes in the order in which they were made.
    bool operator<(const BusyHold& other) const { return take_ < other.take_; }

private:
    WorkId take_ = WorkId::None;
};

}  // namespace moon
