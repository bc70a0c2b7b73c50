#include <gtest/gtest.h>
#include <lua.hpp>

#include <algorithm>
#include <memory>

#include "fuzz/targets/targets.h"
#include "platform/clock.h"
#include "script/lua.h"
#include "script/text.h"

namespace moon::test {
namespace {

/// Gives, as one text, what each pattern function of a library makes of the pattern and the text.
constexpr std::string_view kProbe = R"(
    local library, pattern, text = ...
    local functions = library == "utf8" and utf8 or string
    local results = {}
    local function note(...)
        results[#results + 1] = table.concat({...}, "|")
        return results[#results]
    end
    note(functions.find(text, pattern))
    note(functions.find(text, pattern, -3))
    note(functions.match(text, pattern, 2))
    note(functions.gsub(text, pattern, "<%0%1%%>"))
    note(functions.gsub(text, pattern, note, 3))
    for first, second in functions.gmatch(text, pattern) do note(first, second) end
    return table.concat(results, "\n"))";

/// Nothing for a pattern that is malformed or takes too long.
std::optional<std::string> probe(std::string_view library, std::string_view pattern, std::string_view text) {
    Lua lua;
    const Value function = lua.compile(kProbe, "probe", lua.newSafeEnvironment()).first();
    lua.setLimits({.time = 50ms});
    return function.call({library, pattern, text}).first().asText();
}

std::string probeStock(std::string_view pattern, std::string_view text) {
    const std::unique_ptr<lua_State, decltype(&lua_close)> state(luaL_newstate(), lua_close);
    lua_State* const L = state.get();
    luaL_openlibs(L);
    luaL_loadbuffer(L, kProbe.data(), kProbe.size(), "probe");
    for (const std::string_view argument : {std::string_view("string"), pattern, text}) {
        lua_pushlstring(L, std::string(argument).c_str(), argument.size());
    }
    lua_pcall(L, 3, 1, 0);
    std::size_t size = 0;
    const char* result = lua_tolstring(L, -1, &size);
    return {result, size};
}

bool isAscii(std::string_view text) {
    return std::ranges::all_of(text, [](unsigned char byte) { return byte < 0x80; });
}

}  // namespace

void fuzzPattern(std::string_view input) {
    const auto [pattern, text] = splitFirstLine(input);
    const auto byCharacters = probe("utf8", pattern, text);
    const auto byBytes = probe("string", pattern, text);
    // The stock matcher has no limits, so it gets only what ours could finish.
    if (!byBytes) return;

    for (const std::string& piece : split(text, pattern)) EXPECT_NE(text.find(piece), text.npos);
    if (byCharacters && isAscii(input)) {
        EXPECT_EQ(*byCharacters, *byBytes);
    }
    // The stock matcher takes a zero byte for the end of the pattern.
    if (pattern.find('\0') == pattern.npos) {
        EXPECT_EQ(*byBytes, probeStock(pattern, text));
    }
}

}  // namespace moon::test
