/*
 * Builds the libraries that give book scripts sound, screen sizes, device facts, the clipboard,
 * logging, random numbers and the time. `defineDeviceServices` lays them into the environment
 * once, except `screen`, which is built anew for each run. Text for the log and the clipboard is
 * cut to a byte limit first, and script functions that run later are wrapped by the runner or tied
 * to a task.
 */
#include "core/core.h"
#include "engine/engine.h"
#include "engine/sandbox/bindings.h"
#include "platform/log.h"
#include "script/numbers.h"
#include "script/utf8.h"

namespace moon {
namespace {

constexpr std::size_t kMaxLogLineBytes = 1'000;
constexpr std::size_t kMaxClipboardBytes = 1 << 20;

int intOr(const Value& value, int fallback) {
    // A value that does not convert to a number gives the fallback, so a record without `loops`
    // yields 0.
    return clampedInt(value.toNumber().value_or(fallback));
}

Value playSound(Bindings& bindings, const Args& args) {
    const Value record = args[1];
    // The function for the end of the sound is wrapped before playing starts, and is later called
    // without arguments.
    PlayOptions options{.channel = intOr(record["channel"], 0),
                        .loops = intOr(record["loops"], 0),
                        .fadeIn = toMilliseconds(record["fadeIn"].toNumber().value_or(0)),
                        .onComplete = [call = bindings.runner.guard(record["onComplete"])] { call({}); }};
    const int channel = bindings.audio.play(args.text(0), std::move(options));
    // A failed start gives nil and not the number, because Lua counts 0 as true and a script's
    // `if` would take it for success.
    return channel > 0 ? Value(channel) : Value();
}

int channelOf(const Args& args) {
    // Without a channel the call is meant for all of them, so `sound.stop()` silences everything.
    return intOr(args[0], Audio::kAllChannels);
}

Table soundLibrary(Bindings& bindings) {
    Lua& lua = bindings.lua;
    // Only `play` and `setVolume` go through `bindings.audio`; the other functions use the
    // platform's audio directly. The lambdas keep references, so both must live as long as the
    // library.
    Audio& audio = bindings.platform.audio;
    return lua.record({
        {"play", bindings.bind(playSound)},
        {"stop", lua.function([&audio](const Args& args) { audio.stop(channelOf(args)); })},
        {"fadeOut", lua.function([&audio](const Args& args) {
             audio.fadeOut(channelOf(args), toMilliseconds(args.number(1)));
         })},
        {"isPlaying", lua.function([&audio](const Args& args) { return audio.isPlaying(channelOf(args)); })},
        {"volume", lua.function([&audio](const Args& args) { return audio.volume(channelOf(args)); })},
        {"setVolume", lua.function([&bindings](const Args& args) {
             bindings.audio.setVolume(channelOf(args), args.number(1));
         })},
    });
}

Table screenRecord(Core& core) {
    // `width` comes from `real_sw` and `pageWidth` from `sw`, so the two may differ. The record is
    // filled at the start of a run and does not follow later changes during it.
    const ScreenMetrics& screen = core.screen;
    return core.lua.record({{"width", screen.real_sw},
                            {"height", screen.sh},
                            {"pageWidth", screen.sw},
                            {"landscape", screen.landscape()},
                            {"fontSize", screen.fontSize}});
}

Table deviceLibrary(Lua& lua, const Platform& platform) {
    // The facts are read once, when the library is made. Only `elapsed` asks the clock at each
    // call.
    const SystemInfo& info = platform.system.info();
    return lua.record({
        {"platform", info.platformName},
        {"osVersion", info.osVersion},
        {"language", info.preferredLanguage},
        {"simulator", info.simulator},
        {"elapsed", lua.function([&platform](const Args&) { return platform.clock.elapsed().count(); })},
    });
}

void copy(Bindings& bindings, const Args& args) {
    bindings.platform.system.copyToClipboard(utf8::cut(args.text(0), kMaxClipboardBytes));
}

void paste(Bindings& bindings, const Args& args) {
    // The task comes first because the callback is made for it, and `started` then joins it to the
    // timer.
    const Tasks::Task task = bindings.tasks.prepare();
    const auto deliver = [&system = bindings.platform.system,
                          call = bindings.tasks.callback(task, args.function(0))] {
        // The clipboard is read when the timer fires, so the script gets what it holds then and
        // not what it held at the call.
        call({system.clipboardText()});
    };
    bindings.tasks.started(task, bindings.platform.timers.after(0ms, deliver));
}

void print(Bindings&, const Args& args) {
    std::string line;
    // Stops adding arguments once the limit is reached, but the last one added may overshoot it,
    // hence the cut below. Two texts of 600 bytes make 1,201 bytes with the tab, and a third is
    // not even converted.
    for (int index = 0; index < args.size() && line.size() < kMaxLogLineBytes; ++index) {
        line += (index > 0 ? "\t" : "") + args[index].textForm();
    }
    log_message(utf8::cut(line, kMaxLogLineBytes));
}

/// Draws from the books' generator, so that the readers in a room get the same numbers.
double random(Bindings& bindings, const Args& args) {
    Random& generator = bindings.platform.random;
    if (args.size() == 0) return generator.fraction();
    // With one argument the range starts at 1: `random(6)` draws from 1 to 6 and `random(3, 5)`
    // from 3 to 5. `random(0)` gives the range 1 to 0, which is refused as empty.
    const int low = args.size() > 1 ? clampedInt(args.number(0)) : 1;
    const int high = clampedInt(args.number(args.size() > 1 ? 1 : 0));
    if (high < low) throw ScriptError("bad argument to 'random' (interval is empty)");
    return generator.between(low, high);
}

void randomseed(Bindings& bindings, const Args& args) {
    // This is the generator that `random` draws from, so the seed settles the draws that follow.
    bindings.platform.random.seed(args.number(0));
}

Values resultsOf(const CallResult& result) {
    // Passes a failure of the stock function on as an error of the calling script.
    if (!result.ok()) throw ScriptError(*result.error);
    return result.values;
}

/// `time` and `date` take the present from the app's clock.
Table osLibrary(Lua& lua, const Clock& clock) {
    // The stock functions are fetched here and kept in the lambdas, so a later change to the
    // global `os` does not affect them.
    const Value stock = lua.globals()["os"];
    const auto time = [&clock, stockTime = stock["time"]](const Args& args) {
        // Only a call without an argument asks for the present. A given date table is converted by
        // the stock function.
        return args[0].isNil() ? Values{clock.sinceEpoch().count()} : resultsOf(stockTime.call({args[0]}));
    };
    const auto date = [&clock, stockDate = stock["date"]](const Args& args) {
        constexpr std::size_t kMaxFormatBytes = 10'000;
        const std::string format(utf8::cut(args[0].toText().value_or("%c"), kMaxFormatBytes));
        // A missing format becomes `%c` and a missing time becomes the present, so the stock
        // function never falls back on its own clock.
        return resultsOf(stockDate.call({format, args[1].orElse(clock.sinceEpoch().count())}));
    };
    return lua.record({{"time", lua.function(time)}, {"date", lua.function(date)}});
}

}  // namespace

void defineDeviceServices(Bindings& bindings) {
    Lua& lua = bindings.lua;
    Environment& environment = bindings.environment;
    environment.define("sound", soundLibrary(bindings));
    environment.definePerRun("screen", [&core = bindings.engine.core] { return screenRecord(core); });
    environment.define("device", deviceLibrary(lua, bindings.platform));
    environment.define("clipboard",
                       lua.record({{"copy", bindings.bind(copy)}, {"paste", bindings.bind(paste)}}));
    environment.define("print", bindings.bind(print));
    // Tables are laid over a library entry by entry, so these two replace their namesakes and the
    // rest of `math` stays as it is.
    environment.define(
        "math", lua.record({{"random", bindings.bind(random)}, {"randomseed", bindings.bind(randomseed)}}));
    environment.define("os", osLibrary(lua, bindings.platform.clock));
}

}  // namespace moon
