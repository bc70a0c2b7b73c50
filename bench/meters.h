#pragma once

#include <QImage>
#include <chrono>
#include <functional>
#include <vector>

#include "support/app/test_app.h"

namespace moon::bench {

/// In real time.
double millisecondsOf(const std::function<void()>& work);

class Samples {
public:
    void add(double milliseconds) { times_.push_back(milliseconds); }
    std::size_t count() const { return times_.size(); }
    /// 0.5 gives the median.
    double quantile(double share) const;

private:
    std::vector<double> times_;
};

/// Paints an app's frames as its window would.
class Painter {
public:
    explicit Painter(test::TestApp& app) : app_(app) {}

    void paint();
    /// Lets the time pass frame by frame, and times each frame that differs from the last.
    void run(Milliseconds time, Samples& frames, const std::function<void()>& eachFrame = {});

private:
    test::TestApp& app_;
    QImage frame_{720, 1280, QImage::Format_RGB32};
    std::uint64_t painted_ = 0;
};

/// These read the system's accounts of a process.
double residentMegabytes(std::int64_t process);
double processorSeconds(std::int64_t process);

}  // namespace moon::bench
