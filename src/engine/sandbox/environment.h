#pragma once

#include <functional>
#include <map>
#include <string>

#include "script/lua.h"

namespace moon {

/// `G_FOR_AUTHORS`: the global names of a book's scripts. A name that it lacks is a local variable
/// of the book. All runs share it until `reset`.
class Environment {
public:
    using Provider = std::function<Value()>;

    explicit Environment(Lua& lua);
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

    const Table& table() const { return G_FOR_AUTHORS; }

    /// Adds an entry for good. Each book gets its own copy of a table, which is laid over any
    /// library table of that name.
    void define(const std::string& name, const Value& value);
    void definePerRun(std::string name, Provider provide);

    /// Sets the per-run entries, and lets other names fall through to the entry `vars`.
    void prepareRun();

    /// Starts anew, with nothing that a script has set or changed.
    void reset();

private:
    void install(const std::string& name, const Value& value);
    void provide(const std::string& name);
    void fallThroughTo(const Table& store);

    Lua& lua_;
    Table G_FOR_AUTHORS;
    Table metatable_;
    /// The book's copy of `json`, which every run puts back.
    Value codec_;
    std::map<std::string, Value> entries_;
    std::map<std::string, Provider> providers_;
};

}  // namespace moon
