#pragma once

#include "engine/page.h"
#include "engine/script_runner.h"

namespace moon {

class Balance;
class History;
class OpenBook;
class Variables;
struct Edition;

/// Decides whether an answer is offered. The only writes are to `need`, which becomes a list, and
/// whatever a `lua_if` script changes.
class Conditions {
public:
    struct Needs {
        Lua& lua;
        const OpenBook& book;
        const Variables& variables;
        const History& history;
        const Edition& edition;
        const Balance& balance;
        ScriptRunner runScript;
    };
    explicit Conditions(Needs needs) : in_(std::move(needs)) {}

    /// Evaluates all three kinds every time, so the script runs even when the answer has failed.
    bool checkAllConditions(const Answer& answer) const;

    /// The condition on visited pages.
    bool calculateNeedForAnswer(const Answer& answer) const;
    /// The conditions on variables, with the `lua_if` script, which does not run in author mode.
    bool calculateNeedVarForAnswer(const Answer& answer) const;
    /// The edition filter.
    bool allowAnswer(const Answer& answer) const;

private:
    void dropEmptyNeed(const Answer& answer) const;
    bool predicateHolds(const Answer& answer) const;

    Needs in_;
};

}  // namespace moon
