// The app's codec and table helpers, as scripts call them.

#include "script/json.h"
#include "script/library/library.h"
#include "script/numbers.h"
#include "script/tables.h"

namespace moon::library {
namespace {

// The resulting function returns the decoded value, or nil, the position and the message when
// reading fails, or no values when the argument is no text. It holds `lua` by reference, so it
// must not outlive it.
Value decoder(Lua& lua, json::Form form) {
    return lua.function([&lua, form](const Args& args) -> Values {
        const Value text = args[0];
        if (!text.isText()) return {};
        const auto [value, error] = json::read(lua, text.view(), form);
        return error ? Values{{}, error->position, error->message} : Values{value};
    });
}

std::string encodePlain(Lua& lua, const Args& args) {
    return json::encodeForScript(lua, args[0], json::Form::Plain,
                                 args[1]["indent"].truthy() ? json::Layout::Indented : json::Layout::Compact);
}

/// Takes the depth at which the value lies, then the depth limit.
Value copy2(const Args& args) {
    // What is passed on is the number of levels left: depth 3 with limit 10 gives 7. A missing
    // depth counts as 0 and a missing limit as `kCopyDepthLimit`.
    const double depth = args[1].toNumber().value_or(0);
    return table::copy2ForScript(args[0],
                                 clampedInt(args[2].toNumber().value_or(table::kCopyDepthLimit) - depth));
}

}  // namespace

// Must run after the stock library is opened, as `table` is extended and not made anew, and before
// `pickSafeLibrary`, which copies `json` and `table` for books as they are then.
void openHelpers(Lua& lua) {
    const Table codec = lua.globals().ensureTable("json");
    codec.set("encode", lua.function([&lua](const Args& args) {
        return json::encodeForScript(lua, args[0], json::Form::Escaped);
    }));
    codec.set("encode2", lua.function([&lua](const Args& args) { return encodePlain(lua, args); }));
    codec.set("decode", decoder(lua, json::Form::Escaped));
    codec.set("decode2", decoder(lua, json::Form::Plain));

    const Table tables = lua.globals().ensureTable("table");
    tables.set("copy2", lua.function(copy2));
    tables.set("compare", lua.function([](const Args& args) { return table::compare(args[0], args[1]); }));
    tables.set("count", lua.function([](const Args& args) { return table::countForScript(args[0]); }));
    tables.set("up", lua.function([](const Args& args) {
        return table::up(args.table(0), clampedInt(args.number(1)));
    }));
}

}  // namespace moon::library
