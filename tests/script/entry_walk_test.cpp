/*
 * Checks walks over Lua tables that hand entries to a callback as EntryView objects, and holds
 * them against what the Table handles report. A callback returns true to go on; false ends the
 * walk and becomes its result. A view can be walked in turn, which is how the tests print, edit
 * and descend nested tables.
 */
#include "script/entry_walk.h"

#include "lua_fixture.h"
#include "script/json.h"

namespace moon::test {
namespace {

using testing::ElementsAre;
using EntryWalk = LuaFixture;

std::vector<std::string> keysOf(const Table& table) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : table.entries()) keys.push_back(key.textForm());
    return keys;
}

/// Each entry as key=value, nested tables in braces.
std::string walked(const EntryView& entry) {
    std::string text = entry.keyTextForm() + "=";
    if (entry.isTable()) {
        text += "{";
        entry.forEachEntry([&](const EntryView& inner) {
            // The recursion stops at values that are not tables, so the data passed in must hold
            // no cycle.
            text += walked(inner) + " ";
            return true;
        });
        return text + "}";
    }
    if (const auto number = entry.number()) return text + Value(*number).textForm();
    return text + std::string(entry.text());
}

TEST_F(EntryWalk, VisitsInTheOrderOfEntriesWhateverTheTableHolds) {
    // Holes, lists filled from their end and even keys alone make Lua spread number keys
    // differently over a table's array and hash parts. The order of the walk must not depend on
    // that.
    const char* const kTables[] = {
        "return {'x', 'y', b = 1, a = 1, [9] = 1, [-1] = 1, [0.5] = 1, [true] = 1}",
        "return {1, 2, nil, 4, [6] = 6}",
        "local t = {} for i = 5, 1, -1 do t[i] = i end t[7] = 7 return t",
        "local t = {} for i = 20, 1, -1 do t[i] = i end t.z = 0 t[false] = 0 return t",
        "local t = {} for i = 1, 30 do t[i] = i t['k' .. (31 - i)] = i end t[-5] = 1 t[{}] = 0 return t",
        "local t = {} for i = 1, 40 do t[i * 2] = i end return t",
        "return {}",
    };
    for (const char* code : kTables) {
        const Table table = evaluate(code).asTable();
        std::vector<std::string> keys;
        forEachEntry(table, [&](const EntryView& entry) {
            keys.push_back(entry.keyTextForm());
            return true;
        });
        EXPECT_EQ(keys, keysOf(table)) << code;
    }
}

TEST_F(EntryWalk, ReadsReplacesAndStops) {
    // The nil leaves a hole in answers, so its entries have the keys 1, 2 and 4.
    const Table book = evaluate(R"(return {{text = "a", id = 2, answers = {{n = {b = "x", a = {1, 2}}}, "gap",
                                           nil, "after"}}, [3] = {}})")
                           .asTable();
    std::vector<std::string> pages;
    forEachListEntry(book, [&](const EntryView& page) {
        pages.push_back(walked(page));
        // The page was already printed above, so the printed form keeps "a" while the book itself
        // reads "b" afterwards.
        page.visitEntry("text", [](const EntryView& text) {
            text.setText("b");
            return true;
        });
        page.visitEntry("missing", [&](const EntryView& missing) {
            EXPECT_EQ(missing.type(), ValueType::Nil);
            return true;
        });
        return true;
    });
    // Page 3 is absent because the list walk ends at the hole at key 2.
    EXPECT_THAT(pages, ElementsAre("1={answers={1={n={a={1=1 2=2 } b=x } } 2=gap 4=after } id=2 text=a }"));
    EXPECT_EQ(book[1]["text"], "b");

    int visits = 0;
    // The second call returns 2 < 2, which is false, so key 4 is not visited. For the empty table
    // no callback can say false, and the walk reports true.
    EXPECT_FALSE(forEachEntry(book[1]["answers"].asTable(), [&](const EntryView&) { return ++visits < 2; }));
    EXPECT_EQ(visits, 2);
    EXPECT_TRUE(forEachEntry(Table(), [](const EntryView&) { return false; }));
}

TEST_F(EntryWalk, TellsTablesApartAndGoesDeepWithoutRunningOutOfStack) {
    const Table chain = evaluate("local t = {} for i = 1, 1000 do t = {t, {}} end return {t, t}").asTable();
    const void* first = nullptr;
    int depth = 0;
    forEachListEntry(chain, [&](const EntryView& entry) {
        if (!first) {
            first = entry.identity();
        } else {
            EXPECT_EQ(entry.identity(), first);
        }
        return true;
    });
    EXPECT_EQ(first, chain[1].asTable().identity());
    // A lambda cannot name itself, so it receives itself as its first argument.
    const auto descend = [&](const auto& self, const EntryView& entry) -> bool {
        ++depth;
        return entry.visitEntry(
            1, [&](const EntryView& inner) { return !inner.isTable() || self(self, inner); });
    };
    visitEntry(chain, 1, [&](const EntryView& entry) { return descend(descend, entry); });
    // The 1000 wrapped tables and the empty one at the bottom make 1001.
    EXPECT_EQ(depth, 1001);
}

}  // namespace
}  // namespace moon::test
