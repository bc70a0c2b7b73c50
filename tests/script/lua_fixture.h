/*
 * Gives each test a fresh Lua state with a script environment, and two ways to run code in it.
 */
#pragma once

#include <gmock/gmock.h>

#include "script/lua.h"

namespace moon::test {

struct LuaFixture : testing::Test {
    /// Runs code as a book's script would be run.
    CallResult run(std::string_view code) {
        const CallResult chunk = lua.compile(code, "test", environment);
        return chunk.ok() ? chunk.first().call() : chunk;
    }

    Value evaluate(std::string_view code) {
        const CallResult result = run(code);
        EXPECT_EQ(result.error, std::nullopt) << code;
        return result.first();
    }

    Lua lua;
    // Must stay declared after lua, which its initializer uses.
    Table environment = lua.newSafeEnvironment();
};

}  // namespace moon::test
