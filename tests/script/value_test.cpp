/*
 * Checks the C++ handles for Lua values: conversions, list edits, entry order, lifetime, native
 * functions and running code outside the script environment. The rule behind most tests is that a
 * handle answers a wrong type, a bad key or a state that has gone with an empty result or an error
 * value. Conversions are compared with Lua's own tostring and tonumber.
 */
#include <cmath>

#include "lua_fixture.h"
#include "script/json.h"
#include "script/numbers.h"

namespace moon::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Handles = LuaFixture;

TEST_F(Handles, AWrongTypeGivesADefinedAnswer) {
    // The as functions accept just the type itself, while the to functions also convert, as " 5 "
    // becoming 5 shows.
    EXPECT_EQ(Value("5").asNumber(), std::nullopt);
    EXPECT_EQ(Value(" 5 ").toInt(), 5);
    EXPECT_EQ(Value(5).asText(), std::nullopt);
    EXPECT_EQ(Value(5).toText(), "5");
    EXPECT_NE(Value(5), Value("5"));
    EXPECT_TRUE(Value(0).truthy());
    // The fallback replaces false as well as nil. Zero, however, is true, as in Lua.
    EXPECT_EQ(Value(false).orElse(7), 7);
    // Indexing something that is not a table gives nil, so a chain of keys needs no check in
    // between.
    EXPECT_TRUE(Value("text")["book"][1].isNil());
    for (const double number : {1.5, 1e300, -HUGE_VAL, std::nan("")}) EXPECT_FALSE(Value(number).toInt());
}

TEST_F(Handles, NumbersAndTextsConvertAsInLua) {
    // Lua writes 14 significant digits: 1e14 - 1 still fits as digits, 1e15 needs an exponent.
    for (const double number : {0.1 + 0.2, 1e15, 1e14 - 1, -0.0, 1.0 / 3, 5e-5, HUGE_VAL}) {
        EXPECT_EQ(environment["tostring"].call({number}).first(), numberToText(number));
    }
    for (const char* text : {"", " ", "12", " 1e3\n", "0x1F", "5 5", "5a", ".5", "-", "1,5"}) {
        EXPECT_EQ(environment["tonumber"].call({text}).first(), Value(textToNumber(text))) << text;
    }
    // The sum is slightly off 0.3 and comes back as exactly 0.3; a text passes through unchanged.
    EXPECT_EQ(definitelyNumber(0.1 + 0.2), 0.3);
    EXPECT_EQ(definitelyNumber("5"), "5");
    EXPECT_TRUE(definitelyNumber(true).isNil());
}

TEST_F(Handles, EditLists) {
    const Table list = lua.list({"b"});
    list.append("d");
    list.insert(2, "c");
    // Positions out of range move to the nearest end: -5 puts "a" in front, 99 puts "e" last.
    list.insert(-5, "a");
    list.insert(99, "e");
    EXPECT_EQ(list.remove(2), "b");
    EXPECT_TRUE(list.remove(5).isNil());
    EXPECT_THAT(list.values(), ElementsAre("a", "c", "d", "e"));
    list.clear();
    EXPECT_TRUE(list.empty());
}

TEST_F(Handles, EntriesComeInAFixedOrder) {
    Values keys;
    const Table table = evaluate("return {'x', 'y', b = 1, a = 1, [9] = 1, [-1] = 1, [true] = 1}").asTable();
    for (const auto& [key, value] : table.entries()) keys.push_back(key);
    // List entries come first, then the other numbers by size, then texts in order, then the
    // boolean.
    EXPECT_THAT(keys, ElementsAre(1, 2, -1, 9, "a", "b", true));
}

TEST_F(Handles, AccessIsRawAndSurvivesHostileTables) {
    // Both metamethods raise an error, so a read or write that was not raw would show.
    const Table table = evaluate("return setmetatable({}, {__index = error, __newindex = error})").asTable();
    table.set("a", table["missing"].orElse(1));
    // Nil and NaN cannot be keys in Lua; such a write is dropped.
    table.set(Value(), 1);
    table.set(std::nan(""), 1);
    EXPECT_EQ(json::encode(table), R"({"a":1})");

    std::string forged = "return {";
    for (int power = 0; power < 30; ++power) forged += "[" + std::to_string(1 << power) + "] = 1,";
    // Keys at 1, 2, 4 and on to 2^29 mislead Lua's length operator, which answers above 5e8. The
    // handle's size stops at 2, as key 3 is missing.
    ASSERT_GT(*evaluate("return #" + forged.substr(7) + "}").asNumber(), 5e8);
    EXPECT_EQ(evaluate(forged + "}").asTable().size(), 2);
}

TEST_F(Handles, KeepTheirValuesAliveAndThenLetGo) {
    const std::size_t before = lua.heapBytes();
    // The table around the text is garbage at once; the handle alone keeps the text.
    Value held = evaluate("return {('x'):rep(1e6)}")[1];
    lua.collectGarbage();
    EXPECT_EQ(held, std::string(1'000'000, 'x'));
    held = {};
    lua.collectGarbage();
    EXPECT_LT(lua.heapBytes(), before + 100'000);
}

TEST_F(Handles, AreHarmlessOnceTheirStateHasGone) {
    auto other = std::make_unique<Lua>();
    const Table table = other->list({1});
    const Value function = other->function([table](const Args&) { return table; });
    other.reset();

    table.append(2);
    EXPECT_FALSE(table);
    EXPECT_EQ(table.size(), 0);
    EXPECT_FALSE(function.call().ok());
    // Handles of a state that has gone enter a living one as nothing, so the list stays empty.
    EXPECT_TRUE(lua.list({function, table}).empty());
}

TEST_F(Handles, NativeFunctionsTakeArgumentsAndRaiseErrors) {
    environment.set("twice", lua.function([](const Args& args) {
        return Values{args.number(0) * 2, args[1].call({"called"}).first()};
    }));
    // The text '4' is converted and doubled. The call works from inside a coroutine too.
    EXPECT_THAT(run("return coroutine.wrap(function() return twice('4', string.upper) end)()").values,
                ElementsAre(8, "CALLED"));
    EXPECT_EQ(run("\ntwice({})").error, "[test]:2: bad argument #1 (number expected, got table)");
}

TEST_F(Handles, RunCodeRunsATrustedTextWithTheWholeLibrary) {
    evaluate("string.upper = nil");
    // The script environment lost its upper, but runCode uses the global library. It returns one
    // value, so the 2 is dropped.
    EXPECT_THAT(lua.runCode("return type(io.open):upper(), 2").values, ElementsAre("FUNCTION"));
    EXPECT_THAT(*lua.runCode("early = 1; error('halfway')").error, HasSubstr("\"]:1: halfway"));
    // A text that does not compile runs no part of itself, so early keeps the 1 set before the
    // error above.
    EXPECT_FALSE(lua.runCode("early = 2; (").ok());
    EXPECT_EQ(lua.globals()["early"], 1);
    EXPECT_THAT(*lua.runCode(*lua.runCode("return string.dump(function() end)").first().asText()).error,
                HasSubstr("bytecode"));

    lua.runCode("string.lower = nil; table.concat = io.open");
    // A new environment must not pick up the globals spoiled on the line before.
    environment = lua.newSafeEnvironment();
    EXPECT_EQ(evaluate("return table.concat({('A'):lower(), ('b'):upper()})"), "aB");
}

}  // namespace
}  // namespace moon::test
