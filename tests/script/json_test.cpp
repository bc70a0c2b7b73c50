/*
 * Checks both written forms of JSON, the plain one and the escaped one that puts tags such as
 * <plus> in place of certain characters. Values are made by Lua code, encoded, and compared with a
 * text or decoded again and compared with the original. Malformed texts, tables that contain
 * themselves and very large inputs have tests of their own, because there an operation has to end
 * as well as be right.
 */
#include "script/json.h"

#include "lua_fixture.h"
#include "script/tables.h"

namespace moon::test {
namespace {

using Json = LuaFixture;

TEST_F(Json, WritesTheEscapedForm) {
    const std::pair<const char*, const char*> kCases[] = {
        {R"('+&\\ "я"\n')", R"("<plus><amp><s><s> <s>"я<s>"<s>n")"},
        {"'<s>n <b>'", R"("<s>u003cs>n <b>")"},
        {"{b = {}, a = {1, true}, [7] = 0.5}", R"({"7":0.5,"a":[1,true],"b":[]})"},
        {"{1, nil, 3}", "[1,null,3]"},
        {"{[1000] = 1}", R"({"1000":1})"},
        {"{1e6, 1e300, 1/0, 0/0}", "[1000000,1e<plus>300,null,null]"},
        {"{type}", R"(["<type 'function' is not supported by JSON.>"])"},
        {"nil", "null"},
    };
    for (const auto& [code, text] : kCases)
        EXPECT_EQ(json::encode(evaluate(std::string("return ") + code)), text);
    EXPECT_EQ(json::encode2(lua.record({{"a", "+"}}), json::Layout::Indented), "{\n  \"a\": \"+\"\n}");
}

TEST_F(Json, WritesASliceOfAListAsAListOfItsOwn) {
    const Table list = evaluate("return {5, {2, 7}, 'a+b', 9}").asTable();
    // Both ends count from 1 and are included; a range whose end lies before its start gives an
    // empty list.
    EXPECT_EQ(json::encodeEntries(list, 2, 3), R"([[2,7],"a<plus>b"])");
    EXPECT_EQ(json::encodeEntries(list, 1, 4), json::encode(list));
    EXPECT_EQ(json::encodeEntries(list, 3, 2), "[]");
}

TEST_F(Json, WhatIsWrittenReadsBackExactly) {
    const Value original = evaluate(R"(
        local all = {'<s>n', '<amp>', '\\<plus>', '<<s>>', '<s&>', '\0\1\127\255', ['<s>'] = '',
                     0.1 + 0.2, 2^53, 5e-324, 1.7976931348623157e308, -1e21, {{}}, false}
        local numbers = {}
        for i = 1, 2000 do numbers[i] = (math.random() - 0.5) * 10 ^ math.random(-300, 300) end
        return {all, numbers})");
    // The first table mixes list entries with a text key, so it is written as an object and its
    // numbers come back as text keys. Without the healing step the comparison would miss them.
    const Value copy = heal_json_string_keys(json::decode(lua, json::encode(original)));
    EXPECT_TRUE(table::compare(original, copy)) << copy[1];
    EXPECT_EQ(json::unescape(json::escape(R"(["a\n+<amp>"])")), R"(["a\n+\u003camp>"])");
}

TEST_F(Json, RefusesWhatIsNotJson) {
    using namespace std::string_literals;
    // The s suffix keeps all five characters of "[1]\0x", where a plain C string would end at the
    // zero. The million brackets must give an error and not use up the stack.
    for (const std::string& text : {""s, "{"s, "[1,]"s, "[1] x"s, "[1]\0x"s, "nan"s, "\"<s>q\""s, "\"\\u12"s,
                                    std::string(1'000'000, '[')}) {
        EXPECT_TRUE(json::read(lua, text, json::Form::Escaped).error) << text.substr(0, 10);
    }
    EXPECT_FALSE(json::read(lua, "\xEF\xBB\xBF null ", json::Form::Plain).error);
    EXPECT_EQ(json::decode2(lua, R"("<amp>\ud83c\udf19")"), "<amp>🌙");
    // Half of a pair, either half, is no character.
    for (const json::Form form : {json::Form::Plain, json::Form::Escaped}) {
        for (const char* half :
             {R"(["\ud800"])", R"(["\udc00"])", R"(["\uDBFFx"])", R"(["\ud83c\udf19\udf19"])"}) {
            EXPECT_TRUE(json::read(lua, half, form).error) << half;
        }
    }
    // The doubled backslash is a character of its own, so the letters after it are plain text and
    // no half of a pair.
    EXPECT_EQ(json::decode2(lua, R"("\\udc00\u00e9")"), "\\udc00é");
    // A failed decode gives nil, the position counted from 1, here the x at 4, and a message.
    EXPECT_THAT(run("return json.decode('[1,x]')").values,
                testing::ElementsAre(Value(), 4, "Invalid value."));
    EXPECT_TRUE(evaluate("return json.decode(5)").isNil());
}

TEST_F(Json, TangledTablesNeverHangAnOperationOrSpoilAFile) {
    // The tables hold themselves, nest 100,000 deep, or are few but reached along very many paths:
    // 100 levels of {t, t} make 2^100 of them, so following each path would never end.
    const char* const kTangles[] = {
        "local t = {} t[1] = t t[2] = t return t",
        "local t = {} for i = 1, 1e5 do t = {t} end return t",
        "local t = {} for i = 1, 100 do t = {t, t} end return t",
        "local t = {} for i = 1, 30 do t[i] = {} end for i = 1, 30 do for j = 1, 30 do t[i][j] = t[j] end "
        "end "
        "return t",
    };
    for (const char* code : kTangles) {
        const Value tangle = evaluate(code);
        EXPECT_TRUE(json::decode(lua, json::encode(tangle)).isTable()) << code;
        const Value copy = table::copy2(tangle);
        EXPECT_TRUE(copy != tangle && table::compare(tangle, copy)) << code;
        // No table here holds the number 1, so the search cannot stop early.
        EXPECT_FALSE(searchInTable(tangle.asTable(), 1));
        heal_json_string_keys(tangle);
    }
}

/// Lua cannot grow its string table while its collector sweeps that table, and a decode that stopped
/// the collector there would look up each of its texts along a chain of thousands. The table's room
/// shows in the heap.
TEST(JsonStringTable, GrowsWithALargeTextAlsoInTheMiddleOfACollection) {
    constexpr int kTexts = 150'000;
    std::string text = "[";
    for (int index = 0; index < kTexts; ++index) text += "\"t" + std::to_string(index) + "\",";
    text.back() = ']';
    // Dead texts make the collector's sweep of the string table show in the count.
    constexpr std::string_view kIntoTheSweep = R"(
        local texts = {} for i = 1, 5000 do texts[i] = "g" .. i end texts = nil
        collectgarbage("setstepmul", 1)
        repeat
            local before = collectgarbage("count")
            collectgarbage("step", 0)
        until collectgarbage("count") < before
        collectgarbage("setstepmul", 1000))";

    const auto heapHolding = [&](bool midSweep) {
        Lua lua;
        if (midSweep) {
            EXPECT_TRUE(lua.runCode(kIntoTheSweep).ok());
        }
        // The value must outlive the collection below, so that its texts still count in the heap.
        const Value decoded = json::decode(lua, text);
        EXPECT_EQ(decoded.asTable().size(), kTexts);
        lua.collectGarbage();
        return static_cast<double>(lua.heapBytes());
    };
    // With 8-byte pointers the tolerance is 150,000 * 8 / 2 = 600,000 bytes.
    const double atRest = heapHolding(false);
    // A table of a tenth of the room would save more than this.
    EXPECT_NEAR(heapHolding(true), atRest, kTexts * sizeof(void*) / 2.0);
}

}  // namespace
}  // namespace moon::test
