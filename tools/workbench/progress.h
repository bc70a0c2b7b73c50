#pragma once

#include <cstddef>
#include <string>

#include "platform/clock.h"

namespace moon::workbench {

/// Logs a line at each whole per cent of a long job, with the time spent and the time left.
class Progress {
public:
    Progress(const Clock& clock, std::string job, std::size_t total)
        : clock_(clock), job_(std::move(job)), total_(total) {}

    void advance(std::size_t amount = 1);

private:
    const Clock& clock_;
    std::string job_;
    std::size_t total_;
    Milliseconds start_ = clock_.elapsed();
    std::size_t done_ = 0;
    std::size_t loggedPercent_ = 0;
};

}  // namespace moon::workbench
