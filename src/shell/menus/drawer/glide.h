#pragma once

#include <optional>

#include "platform/scene/transitions.h"

namespace moon {

/// How a part of a side menu gets to its new place: at once, or in the time that a menu takes.
class Glide {
public:
    static constexpr Milliseconds kTime = 300ms;

    struct Target {
        std::optional<double> x;
        std::optional<double> alpha;
    };

    static Glide atOnce(Transitions& transitions) { return {transitions, 0ms, Easing::Linear}; }
    Glide(Transitions& transitions, Easing easing) : Glide(transitions, kTime, easing) {}
    Glide(Transitions& transitions, Milliseconds time, Easing easing)
        : transitions_(transitions), time_(time), easing_(easing) {}

    /// Ends whatever else moves the node.
    void operator()(const Node& node, Target target) const {
        transitions_.cancel(node);
        if (time_ > 0ms) {
            transitions_.to(node, {.time = time_, .x = target.x, .alpha = target.alpha, .easing = easing_});
            return;
        }
        if (target.x) node.setX(*target.x);
        if (target.alpha) node.setAlpha(*target.alpha);
    }

private:
    Transitions& transitions_;
    Milliseconds time_;
    Easing easing_;
};

}  // namespace moon
