#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "engine/sandbox/error_dialog.h"
#include "platform/timers.h"
#include "script/lua.h"

namespace moon {

class Environment;

/// The one way into a book's code, for whole scripts and for the functions that they leave behind.
/// Every error ends here, in the dialog.
class Runner {
public:
    using Guarded = std::function<Value(const Values&)>;

    Runner(Engine& engine, Environment& environment);

    Value run(AuthorScript script);

    /// The callback gives nil when the function fails, and once the book has been left. In both cases
    /// it calls `onFailure`, before any dialog opens.
    Guarded guard(const Value& function, Callback onFailure = {});

    bool running() const { return current_ != nullptr && !appAtWork_; }
    std::size_t errorCount() const { return errorCount_; }

    /// Does work that a script asked for, but whose dialogs and toasts are the app's own.
    void asApp(const Callback& work);

    /// Owns what must end with the next `reset`.
    Owner book() const { return book_; }
    /// Makes every callback so far do nothing.
    void reset() { book_.renew(); }

private:
    using Script = std::shared_ptr<const AuthorScript>;
    using RealTime = std::chrono::steady_clock;

    CallResult execute(const AuthorScript& script);
    CallResult enter(const Script& script, const std::function<CallResult()>& call);
    CallResult withinTurn(const std::function<CallResult()>& call);
    CallResult withinTurnLimits(const std::function<CallResult()>& call);
    Value conclude(const CallResult& result, const AuthorScript& script, std::optional<PageId> page);

    Engine& engine_;
    Lua& lua_;
    Environment& environment_;
    /// The stock `type`, which a script cannot replace.
    const Value typeOf_;
    Script current_;
    bool appAtWork_ = false;
    std::size_t errorCount_ = 0;
    /// What scripts have used since the event loop last came round.
    RealTime::duration usedThisTurn_{};
    bool stopToldThisTurn_ = false;
    Timer nextTurn_;
    Lifetime book_;
    Lifetime lifetime_;
};

}  // namespace moon
