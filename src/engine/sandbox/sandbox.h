#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "script/lua.h"

namespace moon {

class Node;
struct Bindings;
struct Engine;

/// Runs the scripts that books carry, in an environment that holds only what a stranger's book may
/// have (docs/scripting.md). No error, endless loop or greed for memory gets past it: each ends in
/// the "Ошибка Lua" dialog.
class Sandbox {
public:
    /// A script's function as a callback. It gives the function's first result, or nil after an error.
    using Guarded = std::function<Value(const Values&)>;

    /// Needs the engine's `core` at once, and the rest of it from the first run on.
    explicit Sandbox(Engine& engine);
    ~Sandbox();

    /// Runs the code, then calls the function named `kind` ("lua_if", "lua_do", ...) and gives its
    /// first result. Gives nil without a kind, and after an error.
    Value runDeployLua(std::string_view code, std::string_view kind = {});

    /// True while a script, or one of its timers or listeners, is running. False while the app
    /// shows a page that the script asked for.
    bool running() const;

    /// How many script errors this run of the app has reported.
    std::size_t errorCount() const;

    /// Forgets what the scripts of a book have left: changed entries, timers, transitions, listeners
    /// and display objects. For when a book is opened or left.
    void reset();

    /// Adds an entry that a script may replace until the next `reset`. Each book gets its own copy
    /// of a table, and a display object is there until that `reset` only.
    void define(const std::string& name, const Value& value);

    /// Adds an entry that is set afresh before every run. When `provide` gives nil, the entry keeps
    /// what it had.
    void definePerRun(std::string name, std::function<Value()> provide);

    /// Makes a callback that runs under the same limits and error dialog as a script. It does
    /// nothing when the value is no function, and after the next `reset`.
    Guarded guard(const Value& function);
    /// The same for the listener of a dialog's answer. Closing the dialog is that listener's job, so
    /// this does it when the listener fails or can no longer run.
    std::function<void()> guardDialogAnswer(const Value& function);

    /// One of the app's display objects as scripts see it; nil when it is gone. Scripts may change
    /// it and what is inside it, but cannot reach its parent.
    Value wrap(const Node& node);

    /// The group into which scripts draw, for as long as it exists.
    void setCanvas(const Node& group);

private:
    std::unique_ptr<Bindings> parts_;
};

}  // namespace moon
