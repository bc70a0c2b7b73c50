/*
 * Checks that what the JSON reader accepts survives being written and read again, in the escaped
 * and the plain form. The input also serves as a key and a text of a record, so bytes that are no
 * JSON at all still test the escaping.
 */
#include <gtest/gtest.h>

#include "fuzz/targets/targets.h"
#include "script/json.h"
#include "script/lua.h"
#include "script/tables.h"

namespace moon::test {
namespace {

// Compares in both directions, so the result does not depend on which value comes first.
bool same(const Value& left, const Value& right) {
    return left == right || (table::compare(left, right) && table::compare(right, left));
}

void expectRoundTrips(Lua& lua, const Value& value) {
    const std::string escaped = json::encode(value);
    EXPECT_EQ(escaped.find_first_of("\\&+"), escaped.npos) << escaped;
    EXPECT_TRUE(same(json::decode(lua, escaped), value)) << escaped;
    for (const auto layout : {json::Layout::Compact, json::Layout::Indented}) {
        const std::string plain = json::encode2(value, layout);
        EXPECT_TRUE(same(json::decode2(lua, plain), value)) << plain;
        EXPECT_TRUE(same(json::decode(lua, json::escape(plain)), value)) << plain;
    }
}

}  // namespace

void fuzzJson(std::string_view input) {
    Lua lua;
    expectRoundTrips(lua, lua.record({{input, input}}));

    for (const auto form : {json::Form::Escaped, json::Form::Plain}) {
        const auto [value, error] = json::read(lua, input, form);
        if (error) {
            EXPECT_TRUE(value.isNil());
            // An error at the end of the text lies one past its last byte: at most 6 for 5 bytes.
            EXPECT_LE(error->position, input.size() + 1);
        } else if (input.find("null") == input.npos) {
            // No null means no gaps, so the first reading must be stable already. The search also
            // finds the word inside a string, which merely leads to the weaker check below.
            expectRoundTrips(lua, value);
        } else {
            // A list with many gaps is written as a record, so only its second reading is stable.
            const json::Decoded reread = json::read(lua, json::encode(value), json::Form::Escaped);
            EXPECT_FALSE(reread.error);
            expectRoundTrips(lua, reread.value);
        }
    }
}

}  // namespace moon::test
