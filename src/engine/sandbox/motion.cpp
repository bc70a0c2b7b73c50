/*
 * Lets book scripts animate display objects and run functions after a time, repeatedly or in each
 * frame. Every start follows the same order: prepare a task, make the script's functions into its
 * callbacks, start the platform's work and hand the result to `started`. Templates let one body
 * serve `to` and `from`, and another `after` and `every`.
 */
#include "engine/sandbox/bindings.h"
#include "platform/platform.h"
#include "script/numbers.h"

namespace moon {
namespace {

using Options = TransitionOptions;

// Pairs each field name with the option it fills, so `readOptions` can handle them all in one
// loop.
constexpr std::pair<const char*, std::optional<double> Options::*> kTargets[] = {
    {"x", &Options::x},           {"y", &Options::y},
    {"width", &Options::width},   {"height", &Options::height},
    {"scale", &Options::scale},   {"xScale", &Options::xScale},
    {"yScale", &Options::yScale}, {"rotation", &Options::rotation},
    {"alpha", &Options::alpha},
};

constexpr std::pair<const char*, Callback Options::*> kEvents[] = {
    {"onStart", &Options::onStart}, {"onRepeat", &Options::onRepeat}, {"onComplete", &Options::onComplete}};

// No name means linear motion, whereas an unknown name is an error, so a misspelt easing does not
// pass unnoticed.
Easing toEasing(const Value& name) {
    if (name.isNil()) return Easing::Linear;
    for (const NamedEasing& named : allEasings()) {
        if (named.name == name.view()) return named.easing;
    }
    throw ScriptError("unknown easing");
}

Options readOptions(const Table& record) {
    // `relative` counts by being present in the record; its value is not looked at.
    Options options{.easing = toEasing(record["easing"]), .relative = record.has("relative")};
    // Time, delay and iterations keep the defaults of `TransitionOptions` unless the record gives
    // a number.
    if (const auto time = record["time"].toNumber()) options.time = toMilliseconds(*time);
    if (const auto delay = record["delay"].toNumber()) options.delay = toMilliseconds(*delay);
    if (const auto count = record["iterations"].toNumber()) options.iterations = clampedInt(*count);
    // A field that is absent or no number leaves its target empty, which sets it apart from a
    // target of 0.
    for (const auto& [name, target] : kTargets) options.*target = record[name].toNumber();
    return options;
}

template <Transition (Transitions::*start)(const Node&, Options)>
Value animate(Bindings& bindings, const Args& args) {
    const Value object = args[0];
    const Table record = args.table(1);
    Options options = readOptions(record);
    const Tasks::Task task = bindings.tasks.prepare();
    for (const auto& [name, event] : kEvents) {
        // Without a function the event's callback stays empty.
        if (!record.has(name)) continue;
        // The script's own table for the object is captured, so its function receives the same
        // table that was passed to `animate`.
        options.*event = [object, call = bindings.tasks.callback(task, record[name])] { call({object}); };
    }
    const Node node = bindings.objects.nodeOf(object);
    // Has to precede the start, so that the look saved for a borrowed node is the one it had
    // before the animation touched it.
    bindings.objects.aboutToChange(node);
    return bindings.tasks.started(task, (bindings.platform.transitions.*start)(node, std::move(options)));
}

void cancelAnimations(Bindings& bindings, const Args& args) {
    const Node node = bindings.objects.nodeOf(args[0]);
    // The call names just the node and no particular animation, so on a borrowed node it could
    // also end one that the app had started.
    if (!bindings.objects.isBorrowed(node)) bindings.platform.transitions.cancel(node);
}

/// What a timer is given from `first` on: its function, and perhaps a display object to end with.
struct TimerArguments {
    // `first` is 1 for `after` and `every`, where the time comes before the function, and 0 for
    // `eachFrame`. The task is initialised ahead of the body because the callback needs both it
    // and its handle, which the script's function gets as its argument.
    TimerArguments(Bindings& bindings, const Args& args, int first) : task(bindings.tasks.prepare()) {
        callback = [handle = task.handle, call = bindings.tasks.callback(task, args.function(first))] {
            call({handle});
        };
        // The object is optional; without it the owner stays empty.
        if (!args[first + 1].isNil()) owner = bindings.objects.nodeOf(args[first + 1]);
    }

    Tasks::Task task;
    Callback callback;
    Owner owner;
};

template <Timer (Timers::*start)(Milliseconds, Owner, Callback)>
Value startTimer(Bindings& bindings, const Args& args) {
    const Milliseconds time = toMilliseconds(args.number(0));
    // The names are bound in the order in which `TimerArguments` declares its members, so
    // reordering those would mix them up here and in `eachFrame`.
    const auto [task, callback, owner] = TimerArguments(bindings, args, 1);
    return bindings.tasks.started(task, (bindings.platform.timers.*start)(time, owner, callback));
}

Value eachFrame(Bindings& bindings, const Args& args) {
    const auto [task, callback, owner] = TimerArguments(bindings, args, 0);
    return bindings.tasks.started(task, bindings.platform.frames.onFrame(owner, callback));
}

}  // namespace

void defineMotion(Bindings& bindings) {
    Lua& lua = bindings.lua;
    bindings.environment.define("animate", lua.record({
                                               {"to", bindings.bind(animate<&Transitions::to>)},
                                               {"from", bindings.bind(animate<&Transitions::from>)},
                                               {"cancel", bindings.bind(cancelAnimations)},
                                           }));
    bindings.environment.define("timers", lua.record({
                                              {"after", bindings.bind(startTimer<&Timers::after>)},
                                              {"every", bindings.bind(startTimer<&Timers::every>)},
                                              {"eachFrame", bindings.bind(eachFrame)},
                                          }));
}

}  // namespace moon
