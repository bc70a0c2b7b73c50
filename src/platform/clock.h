#pragma once

#include <chrono>

namespace moon {

using Milliseconds = std::chrono::milliseconds;
using Seconds = std::chrono::seconds;
using namespace std::chrono_literals;

/// The one source of time. Timers, transitions, frames and the date all read it.
class Clock {
public:
    virtual ~Clock() = default;

    /// Time since the clock was made. Never runs backwards.
    virtual Milliseconds elapsed() const = 0;

    /// The date, as whole seconds since the epoch.
    virtual Seconds sinceEpoch() const = 0;
};

class SystemClock final : public Clock {
public:
    Milliseconds elapsed() const override;
    Seconds sinceEpoch() const override;

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

/// A clock that moves only when told to.
class ManualClock final : public Clock {
public:
    /// Noon UTC on Wednesday, 15 January 2025.
    static constexpr Seconds kDefaultDate{1'736'942'400};

    explicit ManualClock(Seconds date = kDefaultDate) : startDate_(date) {}

    Milliseconds elapsed() const override { return elapsed_; }
    Seconds sinceEpoch() const override { return startDate_ + std::chrono::floor<Seconds>(elapsed_); }

    void advance(Milliseconds by) { elapsed_ += by; }

    /// Changes the date without letting any time elapse.
    void setDate(Seconds date) { startDate_ += date - sinceEpoch(); }

private:
    Seconds startDate_;
    Milliseconds elapsed_{0};
};

/// A duration from a number that a book or a server supplied. Anything negative or not a number
/// gives zero, and anything too long to matter gives a century.
Milliseconds toMilliseconds(double milliseconds);

}  // namespace moon
