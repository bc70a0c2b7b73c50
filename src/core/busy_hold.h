#pragma once

#include <compare>

#include "core/id_source.h"

namespace moon {

/// One take of the busy lock. The operation that took it keeps it, so that its way out frees that
/// take and never a later one. It tests false when the lock was held already, and so was not taken.
class BusyHold {
public:
    BusyHold() = default;
    explicit BusyHold(WorkId take) : take_(take) {}

    explicit operator bool() const { return take_ != WorkId::None; }
    auto operator<=>(const BusyHold&) const = default;

private:
    WorkId take_ = WorkId::None;
};

}  // namespace moon
