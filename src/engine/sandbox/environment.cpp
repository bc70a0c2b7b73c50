/*
 * Builds the table of global names that a book's scripts see, and renews it between runs and
 * books. Entries from `define` are kept and installed again by `reset`, while providers are asked
 * in `prepareRun`, which therefore belongs before each run. A metatable sends names that the table
 * lacks to the book's `vars`.
 */
#include "engine/sandbox/environment.h"

#include "script/tables.h"

namespace moon {

Environment::Environment(Lua& lua) : lua_(lua), metatable_(lua.newTable()) {
    // Comes first because it creates the table into which `define` installs.
    reset();
    definePerRun("json", [this] { return codec_; });
    for (const char* refused : {"getfenv", "loadstring", "loadfile"}) {
        define(refused, lua.function([&lua](const Args&) { return lua.record({{"no", "no"}}); }));
    }
    define("vars_env", lua.function([this](const Args&) {
        provide("images");
        fallThroughTo(G_FOR_AUTHORS["vars"].asTable());
    }));
    define("default_env", lua.function([this](const Args&) { fallThroughTo({}); }));
}

void Environment::define(const std::string& name, const Value& value) {
    entries_[name] = value;
    install(name, value);
}

void Environment::definePerRun(std::string name, Provider provide) {
    providers_[std::move(name)] = std::move(provide);
}

void Environment::prepareRun() {
    for (const auto& [name, provider] : providers_) provide(name);
    // Follows the providers, since one of them may just have put a new `vars` into the table.
    fallThroughTo(G_FOR_AUTHORS["vars"].asTable());
}

void Environment::reset() {
    // Functions of the last book keep the old table, which must no longer follow the open book.
    fallThroughTo({});
    metatable_ = lua_.newTable();
    G_FOR_AUTHORS = lua_.newSafeEnvironment();
    G_FOR_AUTHORS.setMetatable(metatable_);
    codec_ = G_FOR_AUTHORS["json"];
    for (const auto& [name, value] : entries_) install(name, value);
}

void Environment::install(const std::string& name, const Value& value) {
    if (!value.isTable()) return G_FOR_AUTHORS.set(name, value);
    const Table library = G_FOR_AUTHORS.ensureTable(name);
    for (const auto& [key, entry] : value.asTable().entries()) library.set(key, table::copy2(entry));
}

void Environment::provide(const std::string& name) {
    const auto provider = providers_.find(name);
    if (provider == providers_.end()) return;
    // A provider that returns nil leaves the value of the previous run in place.
    if (const Value value = provider->second(); !value.isNil()) G_FOR_AUTHORS.set(name, value);
}

void Environment::fallThroughTo(const Table& store) {
    metatable_.set("__index", store);
    metatable_.set("__newindex", store);
}

}  // namespace moon
