#pragma once

#include <map>
#include <optional>
#include <string>

namespace moon {

class OpenBook;
struct Core;

/// One named timer of a book. Times are in seconds.
struct TimerState {
    double duration = 0;
    bool isActive = false;
    /// It ran to its end since its last launch or reset.
    bool isCompleted = false;
    /// The date of its last launch.
    std::optional<double> startTime;

    bool operator==(const TimerState&) const = default;
};

/// The open book's timers. Every change is stored at once, so that a timer outlasts a restart.
class AnswerTimers {
public:
    AnswerTimers(Core& core, const OpenBook& book) : core_(core), book_(book) {}

    std::optional<TimerState> find(const std::string& name) const;
    void set(const std::string& name, const TimerState& state);
    void erase(const std::string& name);
    void clear();

    void load();

private:
    void save();

    Core& core_;
    const OpenBook& book_;
    std::map<std::string, TimerState> timers_;
};

}  // namespace moon
