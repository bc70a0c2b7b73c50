/*
 * Routes a variable name to one of two Lua tables: a name that begins with the prefix goes to the
 * global table with the prefix cut off, and a name without it goes to the local table as it
 * stands.
 */
#include "engine/variables.h"

#include <utility>
#include <vector>

#include "script/lua.h"

namespace moon {

std::optional<std::string_view> globalName(std::string_view name) {
    if (!name.starts_with(kGlobalPrefix)) return std::nullopt;
    return name.substr(kGlobalPrefix.size());
}

Variables::Variables(Lua& lua) : lua_(lua), vars_(lua.newTable()), globalVars_(lua.newTable()) {}

Value Variables::get(std::string_view name) const {
    const auto rest = globalName(name);
    return rest ? globalVars_.get(*rest) : vars_.get(name);
}

Value Variables::operand(const Value& operand) const {
    if (operand.isText()) return valueOf(operand.view());
    return operand.isNil() ? Value(0) : operand;
}

void Variables::set(std::string_view name, const Value& value) {
    if (const auto rest = globalName(name)) {
        globalVars_.set(*rest, value);
    } else {
        vars_.set(name, value);
    }
}

void Variables::replaceVars(const Table& store) {
    vars_ = store ? store : lua_.newTable();
}

void Variables::replaceGlobalVars(const Table& store) {
    globalVars_ = store ? store : lua_.newTable();
}

void Variables::deleteVarsExceptEternal(std::span<const std::string> eternal) {
    // Filled before the stores are replaced, since `get` would find nothing afterwards. The names
    // are views into `eternal`.
    std::vector<std::pair<std::string_view, Value>> survivors;
    for (const std::string& name : eternal) {
        // A script can put a name with the prefix into the local store.
        const Value value = get(name).orElse(vars_.get(name));
        if (value.truthy()) survivors.emplace_back(name, value);
    }
    replaceVars({});
    replaceGlobalVars({});
    // `set` goes by the name alone, so "global gold" found only in the local store moves to the
    // global one as "gold".
    for (const auto& [name, value] : survivors) set(name, value);
}

}  // namespace moon
