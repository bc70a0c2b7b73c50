#pragma once

#include <optional>

#include "platform/frames.h"
#include "platform/scene/easing.h"
#include "platform/scene/node.h"

namespace moon {

struct TransitionOptions {
    static constexpr int kForever = 0;

    Milliseconds time = 500ms;
    Milliseconds delay = 0ms;

    std::optional<double> x;
    std::optional<double> y;
    std::optional<double> width;
    std::optional<double> height;
    /// Both scales at once.
    std::optional<double> scale;
    std::optional<double> xScale;
    std::optional<double> yScale;
    std::optional<double> rotation;
    std::optional<double> alpha;

    Easing easing = Easing::Linear;
    /// How often it plays, each time from the same start; `kForever` or less never ends.
    int iterations = 1;
    /// The values are added to the node's own in place of replacing them.
    bool relative = false;

    Callback onStart;
    /// After every step, with the eased share of the way.
    std::function<void(double)> onUpdate;
    Callback onRepeat;
    /// Not called when the transition is cancelled or its node is removed.
    Callback onComplete;
};

/// A weak handle to a started transition. Dropping the handle does not stop it.
class Transition {
public:
    Transition() = default;

    /// True while it waits for its delay or runs.
    bool pending() const;

    /// Leaves the node as it is now. Harmless when it has ended, and from inside its own callbacks.
    void cancel() const;

private:
    friend class Transitions;
    struct State;
    explicit Transition(std::weak_ptr<State> state) : state_(std::move(state)) {}

    std::weak_ptr<State> state_;
};

/// Animates properties of nodes. A transition ends with its node, and never calls back from inside
/// the call that starts it. Where two run on one property, the one started later wins.
class Transitions {
public:
    Transitions(const Clock& clock, Timers& timers, Frames& frames)
        : clock_(clock), timers_(timers), frames_(frames) {}
    ~Transitions();

    /// From the values that the node has when the delay is over, to the given ones.
    Transition to(const Node& node, TransitionOptions options);

    /// Gives the node these values at once, and after the delay returns it to its present ones.
    Transition from(const Node& node, TransitionOptions options);

    /// A transition without a node, which moves something else through `onUpdate`.
    Transition run(Owner owner, TransitionOptions options);

    /// Cancels every transition of the node, but not those of its children.
    void cancel(const Node& node);

private:
    using State = Transition::State;

    Transition add(const std::shared_ptr<State>& state);
    void begin(State& state);
    void beginLap(State& state);
    void endLap(State& state);
    void step();
    void dropEnded();

    const Clock& clock_;
    Timers& timers_;
    Frames& frames_;
    std::vector<std::shared_ptr<State>> states_;
    Subscription stepping_;
    Lifetime lifetime_;
};

}  // namespace moon
