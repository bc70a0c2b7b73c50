/*
 * Pins down the exact results of the table helpers, of splitting and replacing text, and of the
 * UTF-8 functions. The table tests build their input from JSON or Lua code and often read the
 * result back as JSON, so that a whole structure is compared at once. The text tests need no Lua
 * state.
 */
#include "lua_fixture.h"
#include "script/json.h"
#include "script/tables.h"
#include "script/text.h"
#include "script/utf8.h"

namespace moon::test {
namespace {

using testing::ElementsAre;

struct TableHelpers : LuaFixture {
    Value parse(std::string_view text) { return json::decode2(lua, text); }
};

TEST_F(TableHelpers, ACopySharesNothingAboveItsDepthLimit) {
    // Both entries are one table in the source, but the copy gives each its own: writing through
    // copy[1] leaves copy[2] at 1.
    const Value source = evaluate("local shared = {{1}} return {shared, shared}");
    const Value copy = table::copy2(source);
    copy[1][1].asTable().set(1, 2);
    EXPECT_EQ(json::encode(copy), "[[[2]],[[1]]]");
    EXPECT_EQ(source[1][1][1], 1);

    // With a limit of 1 the tables directly inside are still copied, and those one level further
    // down are shared with the source.
    const Value shallow = table::copy2(source, 1);
    EXPECT_NE(shallow[1], source[1]);
    EXPECT_EQ(shallow[1][1], source[1][1]);
}

TEST_F(TableHelpers, CompareAndSearchAreExact) {
    // The comparison is one-sided: what the second table has beyond the first does not count. Two
    // plain numbers are not equal here, since neither is a table.
    EXPECT_TRUE(table::compare(parse("[1,2]"), parse("[1,2,3]")));
    EXPECT_FALSE(table::compare(parse("[1,2,3]"), parse("[1,2]")));
    EXPECT_FALSE(table::compare(parse("[1,[2]]"), parse("[1,[3]]")));
    EXPECT_FALSE(table::compare(parse("[[]]"), parse("[1]")));
    EXPECT_FALSE(table::compare(1, 1));
    EXPECT_TRUE(searchInTable(parse("[1,[2,3]]").asTable(), 3));
    EXPECT_FALSE(searchInTable(parse(R"(["5"])").asTable(), 5));
}

TEST_F(TableHelpers, HealingTurnsSmallNumberKeysBack) {
    // Keys turn into numbers at every level, but "250" and "nan" stay texts.
    const Value healed = heal_json_string_keys(parse(R"({"5":{"-1.5":1},"250":2,"nan":3})"));
    EXPECT_EQ(healed[5][-1.5], 1);
    EXPECT_TRUE(healed["5"].isNil());
    EXPECT_EQ(healed["250"], 2);
    EXPECT_EQ(healed["nan"], 3);
}

TEST_F(TableHelpers, CountReorderAndFormat) {
    const Value list = parse(R"([1,false,["a",2],"b"])");
    EXPECT_EQ(table::count(list), 3);
    // False is left out here, and printTable leaves out the nested table as well.
    EXPECT_EQ(writeNumberOrTable(list), "1, {a, 2, }b, ");
    EXPECT_EQ(printTable(list), "{1, b, }");
    EXPECT_EQ(json::encode(table::up(list.asTable(), 3)), R"([["a",2],1,false,"b"])");
    EXPECT_THAT(getTableOfIndexes(parse(R"({"7":1,"x":1})").asTable()), ElementsAre(7));
}

TEST(Text, Splits) {
    // A separator at either end adds no empty piece, but two in a row do.
    EXPECT_THAT(split(" a  b ", " "), ElementsAre("a", "", "b"));
    EXPECT_THAT(split("5.0.4", "%."), ElementsAre("5", "0", "4"));
    EXPECT_THAT(split("a;b;\nc", ";\n"), ElementsAre("a;b", "c"));
    EXPECT_THAT(split("", " "), ElementsAre());
    EXPECT_THAT(split("ab", ""), ElementsAre("ab"));
    EXPECT_THAT(split("a[b", "["), ElementsAre("a[b"));
}

TEST(Text, ReplacesLiterallyAndByWholeCharacters) {
    const auto [text, count] = krumoReplace("a.%1.%1b", ".%1", "%0");
    EXPECT_EQ(text, "a%0%0b");
    EXPECT_EQ(count, 2);
    EXPECT_EQ(krumoReplace("aaa", "aa", "b").text, "ba");
    // \xD1 is the first of the two bytes of я, so a search by bytes would cut the letter apart.
    EXPECT_EQ(krumoReplace("я", "\xD1", "x").count, 0);
    EXPECT_EQ(krumoReplace("я", "", "x").text, "я");
}

TEST(Text, CountsAndCutsByCharacters) {
    const std::string_view text = "aЁж🌙\xFF";
    EXPECT_EQ(utf8::length(text), 5);
    EXPECT_EQ(utf8::sub(text, 2, -2), "Ёж🌙");
    EXPECT_EQ(utf8::sub(text, -99, 1), "a");
    EXPECT_EQ(utf8::sub(text, 4, 2), "");
    // The characters take 1, 2, 2, 4 and 1 bytes. Byte 8 falls inside the moon, so the cut goes
    // back to byte 5.
    EXPECT_EQ(utf8::cut(text, 8), "aЁж");
    EXPECT_EQ(utf8::cut(text, 99), text);
    EXPECT_EQ(utf8::before(text, 9).code, U'🌙');
    EXPECT_EQ(utf8::find("да-да", "да", 2), 4);
    EXPECT_EQ(utf8::upper(text), "AЁЖ🌙\xFF");
    EXPECT_EQ(utf8::lower(text), "aёж🌙\xFF");
}

}  // namespace
}  // namespace moon::test
