/*
 * Logs how far a long job has come and guesses the time left from the pace so far. A line is
 * written only when the whole percentage changes, so a long list does not flood the log.
 */
#include "workbench/progress.h"

#include <algorithm>
#include <sstream>

#include "platform/log.h"

namespace moon::workbench {

void Progress::advance(std::size_t amount) {
    // Capped, since a caller may count slightly more than the total, such as a line feed that the
    // last line lacks.
    done_ = std::min(done_ + amount, total_);
    const std::size_t percent = total_ == 0 ? 0 : done_ * 100 / total_;
    if (percent == loggedPercent_) return;
    loggedPercent_ = percent;

    const Milliseconds spent = clock_.elapsed() - start_;
    // Assumes an even pace: 30 s for 25 of 100 gives 30 * 75 / 25 = 90, logged as 1 min 30 s.
    const auto left = std::chrono::floor<Seconds>(spent * (total_ - done_) / done_).count();
    std::ostringstream line;
    line << job_ << ": " << percent << "%, " << std::chrono::floor<Seconds>(spent).count() << " s spent, "
         << left / 60 << " min " << left % 60 << " s left";
    log_message(line.str());
}

}  // namespace moon::workbench
