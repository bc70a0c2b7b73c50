#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/system_variables.h"
#include "script/value.h"

namespace moon {

class Lua;

inline constexpr std::string_view kGlobalPrefix = "global ";

/// The rest of a name that begins with "global "; nothing for the name of a local variable.
std::optional<std::string_view> globalName(std::string_view name);

/// The two variable stores of the open book. Scripts hold the same tables. A store that is emptied
/// or loaded becomes a new table, so ask for `vars` and `globalVars` anew each time.
class Variables {
public:
    explicit Variables(Lua& lua);

    const Table& vars() const { return vars_; }
    const Table& globalVars() const { return globalVars_; }

    // By the name that an author writes: "global gold" is in the global store, "gold" in the local.

    /// Nil when absent.
    Value get(std::string_view name) const;
    /// As conditions and operators read it: absent and false are 0.
    Value valueOf(std::string_view name) const { return get(name).orElse(0); }
    /// A text names a variable and stands for its value; nil is 0; anything else stands for itself.
    Value operand(const Value& operand) const;
    /// Nil removes the variable.
    void set(std::string_view name, const Value& value);

    // By a name without the prefix, such as those of `sysvar`.

    Value global(std::string_view name) const { return globalVars_.get(name); }
    void setGlobal(std::string_view name, const Value& value) { globalVars_.set(name, value); }
    /// True when the global variable holds the number 1.
    bool isOn(sysvar::Name name) const { return global(name) == Value(1); }

    /// No table gives an empty store.
    void replaceVars(const Table& store);
    void replaceGlobalVars(const Table& store);

    /// Empties both stores but for the named variables.
    void deleteVarsExceptEternal(std::span<const std::string> eternal);

private:
    Lua& lua_;
    Table vars_;
    Table globalVars_;
};

}  // namespace moon
