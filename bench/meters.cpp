/*
 * Measures work in three ways: by the steady clock, by frames painted into an image, and by the
 * figures that Linux keeps under /proc. The painter remembers the scene revision it last painted,
 * and by that tells a new frame from an unchanged one.
 */
#include "meters.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "platform/scene/detail/painter.h"

namespace moon::bench {
namespace {

constexpr Milliseconds kFrame = 17ms;

/// The number in a place of a file under /proc, counted from 1.
double procField(std::int64_t process, const std::string& file, int place) {
    std::ifstream in("/proc/" + std::to_string(process) + "/" + file);
    std::string word;
    for (int skipped = 0; skipped < place; ++skipped) in >> word;
    return std::stod(word);
}

}  // namespace

double millisecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Sorts a copy and rounds the place down: of 15 times, 0.5 gives place 7 counted from 0, the
// eighth. No samples give 0.
double Samples::quantile(double share) const {
    if (times_.empty()) return 0;
    std::vector<double> sorted = times_;
    std::ranges::sort(sorted);
    return sorted[static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1))];
}

void Painter::paint() {
    detail::paintScene(app_->scene.stage(), frame_);
    painted_ = app_->scene.revision();
}

void Painter::run(Milliseconds time, Samples& frames, const std::function<void()>& eachFrame) {
    // Rounds up to whole frames: 1200 ms takes 71 steps, which is 1207 ms.
    for (; time > 0ms; time -= kFrame) {
        const std::uint64_t before = painted_;
        const double spent = millisecondsOf([&] {
            if (eachFrame) eachFrame();
            app_.wait(kFrame);
            if (app_->scene.revision() != painted_) paint();
        });
        // A step that painted nothing is left out, so idle steps do not pull the quantiles down.
        if (painted_ != before) frames.add(spent);
    }
}

double residentMegabytes(std::int64_t process) {
    // The second number in statm is the resident size in pages.
    return procField(process, "statm", 2) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

double processorSeconds(std::int64_t process) {
    // Places 14 and 15 hold the user and system time in clock ticks.
    return (procField(process, "stat", 14) + procField(process, "stat", 15)) /
           static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace moon::bench
