#pragma once

#include "engine/page.h"
#include "engine/script_runner.h"
#include "engine/variable_operators.h"

namespace moon {

class History;
class OpenBook;
class Progress;

/// Applies what an answer does to the variables and the history. It tests no condition and saves
/// nothing: the page show that follows saves.
class Operators {
public:
    struct Needs {
        Lua& lua;
        const OpenBook& book;
        Variables& variables;
        History& history;
        Progress& progress;
        Random& random;
        StoredVariable storedVariable;
        ScriptRunner runScript;
    };
    explicit Operators(Needs needs) : in_(std::move(needs)) {}

    /// Applies the answer's operators in their fixed order, `lua_do` last; then rebuilds the right
    /// side menu and takes the reading thread from the global variable `tab`.
    void calculateVars(const Answer& answer);

    /// Applies every answer of the page that the global variable `reloadFunctions` names.
    void reloadFunctions();

private:
    Needs in_;
};

}  // namespace moon
