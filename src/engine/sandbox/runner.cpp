#include "engine/sandbox/runner.h"

#include <algorithm>

#include "core/core.h"
#include "engine/engine.h"
#include "engine/sandbox/environment.h"

namespace moon {
namespace {

/// Scripts that run in one turn of the event loop share the time limit; else a page of a thousand
/// endless conditions would hold the app for an hour. Those after a slow one still get enough for
/// honest work.
Milliseconds allowance(Milliseconds limit, Milliseconds used) {
    constexpr Milliseconds kLastResort = 5ms;
    return used > 3 * limit ? kLastResort : std::max(limit - used, limit / 10);
}

/// What goes before the code has no line break, so messages give the author's own line numbers.
std::string chunkOf(const AuthorScript& script) {
    const auto& [code, kind] = script;
    if (kind.empty()) return code;
    return "local __typeOf = ...; local " + code + "\nif __typeOf(" + kind + ") == 'function' then return " +
           kind + "() end";
}

}  // namespace

Runner::Runner(Engine& engine, Environment& environment)
    : engine_(engine), lua_(engine.core.lua), environment_(environment), typeOf_(lua_.globals()["type"]) {}

Value Runner::run(AuthorScript text) {
    const Script script = std::make_shared<const AuthorScript>(std::move(text));
    const CallResult result = enter(script, [&] { return execute(*script); });
    const Value first = conclude(result, *script, engine_.book.currentPage);
    return script->kind.empty() ? Value() : first;
}

Runner::Guarded Runner::guard(const Value& function, Callback onFailure) {
    if (!function.isFunction()) return [](const Values&) { return Value(); };
    const Script script = current_ ? current_ : std::make_shared<const AuthorScript>();
    return [this, function, onFailure = std::move(onFailure), script, page = engine_.book.currentPage,
            book = Owner(book_)](const Values& arguments) -> Value {
        const CallResult result = book.gone() ? CallResult{.error = "the book has been left"}
                                              : enter(script, [&] { return function.call(arguments); });
        if (!result.ok() && onFailure) onFailure();
        return book.gone() ? Value() : conclude(result, *script, page);
    };
}

void Runner::asApp(const Callback& work) {
    const bool wasAtWork = std::exchange(appAtWork_, true);
    work();
    appAtWork_ = wasAtWork;
}

CallResult Runner::execute(const AuthorScript& script) {
    environment_.prepareRun();
    const CallResult chunk = lua_.compile(chunkOf(script), "script", environment_.table());
    return chunk.ok() ? chunk.first().call({typeOf_}) : chunk;
}

CallResult Runner::enter(const Script& script, const std::function<CallResult()>& call) {
    const Script outer = std::exchange(current_, script);
    const bool wasAtWork = std::exchange(appAtWork_, false);
    CallResult result = outer ? call() : withinTurn(call);
    appAtWork_ = wasAtWork;
    current_ = outer;
    return result;
}

CallResult Runner::withinTurn(const std::function<CallResult()>& call) {
    const std::size_t dialogsBefore = engine_.core.dialogs.scriptRequests();
    CallResult result = withinTurnLimits(call);
    // A stopped script may have asked for dialogs in a loop, and none of them is worth a tap.
    if (result.stopped) engine_.core.dialogs.takeBack(dialogsBefore);
    return result;
}

CallResult Runner::withinTurnLimits(const std::function<CallResult()>& call) {
    const RunLimits full = lua_.limits();
    RunLimits shared = full;
    shared.time = allowance(full.time, std::chrono::floor<Milliseconds>(usedThisTurn_));
    if (!nextTurn_.pending()) {
        nextTurn_ = engine_.core.platform.timers.after(1ms, lifetime_, [this] {
            usedThisTurn_ = {};
            stopToldThisTurn_ = false;
        });
    }
    const auto start = RealTime::now();
    lua_.setLimits(shared);
    CallResult result = call();
    lua_.setLimits(full);
    usedThisTurn_ += RealTime::now() - start;
    return result;
}

Value Runner::conclude(const CallResult& result, const AuthorScript& script, std::optional<PageId> page) {
    // A stop ends the outer scripts too, and the outermost one reports it.
    if (!result.ok() && !lua_.stopping()) {
        ++errorCount_;
        // The first stop of a turn is told whatever waits; those after it are like other errors.
        const bool toldAlways = result.stopped && !std::exchange(stopToldThisTurn_, true);
        showScriptError(engine_, script, page, *result.error,
                        toldAlways ? ScriptFailure::Stop : ScriptFailure::Error);
    }
    return result.first();
}

}  // namespace moon
