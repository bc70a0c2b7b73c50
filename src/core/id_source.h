#pragma once

#include <cstdint>

namespace moon {

/// Stamps a draw, a download or a screen, so that late work can tell whether it is still wanted.
enum class WorkId : std::uint64_t { None = 0 };

/// Hands out ids that never repeat within a run and are never `WorkId::None`.
class IdSource {
public:
    WorkId next() { return WorkId{++last_}; }

private:
    std::uint64_t last_ = 0;
};

}  // namespace moon
