/*
 * Moves properties of nodes over time, driven by frames and timers together. A transition is
 * added, waits for its delay, then begins and runs in laps: each frame shows the eased position in
 * between, and a timer ends the lap by showing the full way. The list here owns the states while
 * callers hold weak handles, so an ended state may linger until it is swept out. Callbacks may
 * cancel or start transitions, so liveness is checked again after they run.
 */
#include "platform/scene/transitions.h"

#include "platform/scene/detail/item.h"

namespace moon {
namespace {

/// A transition that repeats faster than the frames would only keep the event loop busy.
constexpr Milliseconds kShortestRepeatedLap{1000 / Frames::kPerSecond};

struct Property {
    std::optional<double> TransitionOptions::*option;
    double (Node::*get)() const;
    void (Node::*set)(double) const;
    /// Whether changing it scales or turns what the node shows.
    bool distorts = false;

    bool isScale() const { return get == &Node::xScale || get == &Node::yScale; }
};

// tracksOf walks this table, so a property needs a row here to be animated, and a node's setters
// are called in this order.
constexpr Property kProperties[] = {
    {&TransitionOptions::x, &Node::x, &Node::setX},
    {&TransitionOptions::y, &Node::y, &Node::setY},
    {&TransitionOptions::alpha, &Node::alpha, &Node::setAlpha},
    {&TransitionOptions::width, &Node::width, &Node::setWidth, true},
    {&TransitionOptions::height, &Node::height, &Node::setHeight, true},
    {&TransitionOptions::xScale, &Node::xScale, &Node::setXScale, true},
    {&TransitionOptions::yScale, &Node::yScale, &Node::setYScale, true},
    {&TransitionOptions::rotation, &Node::rotation, &Node::setRotation, true},
};

struct Track {
    // Points into the constant table above, so it stays valid for as long as a track can live.
    const Property* property;
    double from;
    double to;
};

/// From the node's present values to those that the options name.
std::vector<Track> tracksOf(const Node& node, const TransitionOptions& options) {
    std::vector<Track> tracks;
    for (const Property& property : kProperties) {
        auto value = options.*property.option;
        // A scale of one axis goes before the common one: a scale of 2 with an xScale of 3 gives 3
        // across and 2 down.
        if (!value && property.isScale()) value = options.scale;
        // A NaN would pass through the interpolation into the node, so it counts as not given.
        if (!value || std::isnan(*value)) continue;
        const double present = (node.*property.get)();
        tracks.push_back(
            {&property, present, detail::toCoordinate(options.relative ? present + *value : *value)});
    }
    return tracks;
}

}  // namespace

struct Transition::State : std::enable_shared_from_this<State> {
    State(Node node, Owner owner, TransitionOptions options)
        : node(std::move(node)), owner(std::move(owner)), options(std::move(options)) {}

    bool live() const { return !ended && !owner.gone(); }

    // Finds the largest scale that the node has now or is heading for. Signs are dropped because a
    // negative scale mirrors: going from 1 to -3 peaks at 3. A distorting property that already
    // has its target value does not count as motion.
    void beginMotion() {
        double peakScale = std::max(std::abs(node.xScale()), std::abs(node.yScale()));
        for (const auto& [property, from, to] : *tracks) {
            if (property->distorts && from != to) inMotion = true;
            if (property->isScale()) peakScale = std::max(peakScale, std::abs(to));
        }
        if (auto* item = detail::Item::of(node); item && inMotion) item->beginMotion(peakScale);
    }

    void show(double progress) {
        // Fires once, before the first change and not again in later laps. The callback may cancel
        // the transition, hence the check that follows.
        if (!std::exchange(announced, true) && options.onStart) options.onStart();
        if (!live()) return;
        const double share = ease(options.easing, progress);
        for (const auto& [property, from, to] : *tracks) (node.*property->set)(std::lerp(from, to, share));
        if (options.onUpdate) options.onUpdate(share);
    }

    // May be called repeatedly. The flag lets only the first call through, so a motion that was
    // begun is ended exactly once.
    void end() {
        if (std::exchange(ended, true)) return;
        timer.cancel();
        if (auto* item = detail::Item::of(node); item && inMotion) item->endMotion();
    }

    Node node;
    Owner owner;
    TransitionOptions options;
    /// Those of a `to` are known only when its delay is over.
    std::optional<std::vector<Track>> tracks;
    /// Nothing during the delay.
    std::optional<Milliseconds> lapStart;
    /// Ends the delay, and then each lap, at its exact time and not with the next frame.
    Timer timer;
    bool announced = false;
    bool inMotion = false;
    bool ended = false;
};

bool Transition::pending() const {
    const auto state = state_.lock();
    return state && state->live();
}

void Transition::cancel() const {
    if (const auto state = state_.lock()) state->end();
}

Transitions::~Transitions() {
    // Timer callbacks point back to this object, so they must be cancelled before it goes. Ending
    // also closes any motion still open on a node.
    for (const auto& state : states_) state->end();
}

Transition Transitions::to(const Node& node, TransitionOptions options) {
    return add(std::make_shared<State>(node, node, std::move(options)));
}

Transition Transitions::from(const Node& node, TransitionOptions options) {
    auto state = std::make_shared<State>(node, node, std::move(options));
    // The present values must be read before the node is changed, as they become the targets. For
    // a node at x = 100 and an option of 0, the track 100 to 0 is swapped to 0 to 100 and the node
    // jumps to 0. As the tracks now exist, begin does not read them again.
    state->tracks = tracksOf(node, state->options);
    for (auto& [property, from, to] : *state->tracks) {
        std::swap(from, to);
        (node.*property->set)(from);
    }
    return add(state);
}

Transition Transitions::run(Owner owner, TransitionOptions options) {
    return add(std::make_shared<State>(Node(), std::move(owner), std::move(options)));
}

void Transitions::cancel(const Node& node) {
    if (!node) return;
    for (const auto& state : states_) {
        if (state->node == node) state->end();
    }
}

Transition Transitions::add(const std::shared_ptr<State>& state) {
    if (!state->live()) return {};
    TransitionOptions& options = state->options;
    // Only a single run may take no time at all; endless ones, with iterations of 0 or less, get
    // the minimum too.
    options.time = std::max(options.time, options.iterations == 1 ? 0ms : kShortestRepeatedLap);

    // Sweeping only when the list is about to grow spares a scan on every start.
    if (states_.size() == states_.capacity()) dropEnded();
    states_.push_back(state);
    if (options.delay > 0ms) {
        // The timer belongs to the state, so a shared pointer in its callback could make the state
        // keep itself alive.
        state->timer = timers_.after(options.delay, state->owner, [this, raw = state.get()] { begin(*raw); });
    } else {
        begin(*state);
    }
    return Transition(state);
}

void Transitions::begin(State& state) {
    if (!state.tracks) state.tracks = tracksOf(state.node, state.options);
    state.beginMotion();
    beginLap(state);
    // One subscription serves all transitions; step cancels it when none is in a lap.
    if (!stepping_.active()) stepping_ = frames_.onFrame(lifetime_, [this] { step(); });
}

void Transitions::beginLap(State& state) {
    state.lapStart = clock_.elapsed();
    state.timer = timers_.after(state.options.time, state.owner, [this, &state] { endLap(state); });
}

void Transitions::endLap(State& state) {
    // A callback may cancel this transition and start another, whose add can sweep this state out
    // of the list while it is still in use here.
    const auto keptThroughCallbacks = state.shared_from_this();
    TransitionOptions& options = state.options;
    state.show(1);
    if (!state.live()) return;
    if (options.iterations == 1) {
        // Ended before the callback, which therefore finds the transition no longer pending.
        state.end();
        if (options.onComplete) options.onComplete();
        return;
    }
    // Counts down to the last lap: 3 iterations play three laps and call onRepeat twice. Zero or
    // less is left alone and so never reaches 1.
    if (options.iterations > 1) --options.iterations;
    // Comes before onRepeat, so that a cancel from there stops the new timer. The other way round,
    // the lap would start after the cancel.
    beginLap(state);
    if (options.onRepeat) options.onRepeat();
}

void Transitions::step() {
    const Milliseconds now = clock_.elapsed();
    // Callbacks can change the list, so the loop runs over a copy, which also keeps each state
    // alive meanwhile.
    for (const auto& state : std::vector(states_)) {
        if (!state->live() || !state->lapStart) continue;
        const std::chrono::duration<double, std::milli> elapsed = now - *state->lapStart;
        // After 125 ms of 500 the progress is 0.25. A time of 0 would divide by zero and counts as
        // the full way.
        state->show(state->options.time > 0ms ? elapsed / state->options.time : 1);
    }
    dropEnded();
    // Transitions still in their delay need no frames; begin subscribes again when the delay is
    // over.
    if (std::ranges::none_of(states_, [](const auto& state) { return state->lapStart.has_value(); })) {
        stepping_.cancel();
    }
}

void Transitions::dropEnded() {
    std::erase_if(states_, [](const auto& state) { return !state->live(); });
}

}  // namespace moon
