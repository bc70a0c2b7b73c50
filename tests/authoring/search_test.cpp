/*
 * Checks the search of a book's pages without an app: a Lua state holds a decoded book,
 * searchInQuest searches or replaces in it, and find turns the hits into one line to compare.
 * Later tests put in tables that JSON could not hold, such as ones that contain themselves. The
 * lists of numbers and blocks that narrow a search are tested on their own at the end.
 */
#include "authoring/search/search.h"

#include <gtest/gtest.h>

#include "authoring/search/number_list.h"
#include "script/json.h"
#include "script/lua.h"

namespace moon::test {
namespace {

using Names = std::vector<std::string>;

constexpr std::string_view kBook = R"([
    {"id": 1, "text": "кот, котик и кот2\r\nспят", "answers": [
        {"id": 3, "text": "кот\nспит", "lua_do": "vars.кот = 3", "var_set": [["кот", 1], ["кот", 3]]},
        {"id": 2, "text": "Кот и кот"}]},
    {"id": 2, "text": "a.b axb 5% кот2\nспят", "answers": []},
    {"id": 3, "text": "ааааа", "answers": [{"id": 1, "text": "кот"}]}])";

class Search : public testing::Test {
protected:
    /// Each hit as page/answer:block=count.
    std::string find(const SearchParams& params) {
        // "1/2:text=1" is one match in the text of the second answer of page 1; a hit in a page's
        // own block has no slash. With a replacement in params the call also changes pages.
        std::string found;
        for (const SearchHit& hit : searchInQuest(pages, params)) {
            found += (found.empty() ? "" : " ") + std::to_string(hit.page) +
                     (hit.answer ? "/" + std::to_string(*hit.answer) : "") + ":" + hit.block + "=" +
                     std::to_string(hit.count);
        }
        return found;
    }

    // Declared before pages, whose tables live in this state, so that it is destroyed after them.
    Lua lua;
    Pages pages{json::decode2(lua, kBook).asTable()};
};

// Matching minds case and, unless partMatch is set, word ends: "кот, котик и кот2" counts 1 whole
// and 3 in part. "аа" fits "ааааа" twice, as matches do not overlap. "999999999999-3" is a
// reversed range from 3 up, and "все", holding no number, selects no page. A block list sets the
// order of the hits, and a name repeated in it counts once. Either form of line break in the
// sample finds the other.
TEST_F(Search, CountsWhatTheParametersSelectAndChangesNothing) {
    const struct {
        SearchParams params;
        std::string_view hits;
    } cases[] = {
        {{.sample = "кот"},
         "1:text=1 1/1:lua_do=1 1/1:text=1 1/1:var_set=1 1/1:var_set=1 1/2:text=1 3/1:text=1"},
        {{.sample = "кот", .partMatch = true, .ignoreAnswers = true}, "1:text=3 2:text=1"},
        {{.sample = "кот", .ignorePageText = true, .keysAnswers = "2-9"}, "1/2:text=1"},
        {{.sample = "кот", .keysPages = "999999999999-3"}, "3/1:text=1"},
        {{.sample = "кот", .keysPages = "все"}, ""},
        {{.sample = "кот", .keysBlocks = Names{"lua_do"}}, "1/1:lua_do=1"},
        {{.sample = "кот", .keysPages = "1", .keysBlocks = Names{"text", "lua_do", "text"}},
         "1:text=1 1/1:text=1 1/1:lua_do=1 1/2:text=1"},
        {{.sample = "3"}, "1/1:id=1 1/1:lua_do=1 1/1:var_set=1 3:text=1"},
        {{.sample = "a.b"}, "2:text=1"},
        {{.sample = "5%"}, ""},
        {{.sample = "5%", .partMatch = true}, "2:text=1"},
        {{.sample = "аа", .partMatch = true}, "3:text=2"},
        {{.sample = "", .partMatch = true}, ""},
        {{.sample = "кот2\nспят"}, "1:text=1 2:text=1"},
        {{.sample = "кот2\r\nспят"}, "1:text=1 2:text=1"},
        {{.sample = "\nсп", .partMatch = true}, "1:text=1 1/1:text=1 2:text=1"},
    };
    const std::string before = json::encode(pages.table());
    for (const auto& [params, hits] : cases) EXPECT_EQ(find(params), hits) << params.sample;
    EXPECT_EQ(json::encode(pages.table()), before);
}

TEST_F(Search, ReplacesLiterallyInTextsAtAnyDepthAndNeverInNumbers) {
    // The replacement holds the sample and percent signs, yet goes in once and as it stands. Its
    // break becomes \r\n in a text that uses \r\n and stays \n elsewhere.
    find({.sample = "кот", .replace = "кот\n%1%"});
    EXPECT_EQ(pages.page(1).text(), "кот\r\n%1%, котик и кот2\r\nспят");
    EXPECT_EQ(pages.page(1).answer(1).get(field::var_set)[2][1], Value("кот\n%1%"));

    find({.sample = "\nспят", .replace = "", .partMatch = true});
    EXPECT_EQ(pages.page(1).text(), "кот\r\n%1%, котик и кот2");

    // A plain search counts numbers too, but a replacement passes them over, so the id stays 3.
    EXPECT_EQ(find({.sample = "3", .replace = "4"}), "1/1:lua_do=1");
    EXPECT_EQ(pages.page(1).answer(1).get(field::id), Value(3));
}

TEST_F(Search, ReplacesOnceInATableThatHoldsItselfOrIsShared) {
    const Table loop = lua.list({"эхо"});
    loop.append(loop);
    pages.page(1).answer(1).set(field::need, loop);
    pages.page(3).answer(1).set(field::need, loop);
    // The new text contains the sample twice, so a second visit, through page 3 or through the
    // table itself, would leave four words.
    find({.sample = "эхо", .replace = "эхо эхо"});
    EXPECT_EQ(loop[1], Value("эхо эхо"));
}

/// Scripts can give an answer fields of any key and tables of any shape. The hits come in the order
/// of the fields' keys at every depth, and a table met again is not searched again.
TEST_F(Search, FindsInTablesOfAnyShapeInTheOrderOfTheirKeys) {
    // The shared table is reached first as aa, so bb gives no hit. Keys 1 and 2 come first, then
    // -1, the names by letter and last true; within zz that gives [3], a, b. This page has the id
    // 1 but is put in second place, and the hits call it 2.
    const CallResult made = lua.runCode(R"(
        local shared = {"кот", b = 1e15}
        return {id = 1, text = "кот", answers = {{
            [2] = "кот", [1] = "кот кот", [-1] = "кот", [true] = "кот", [1.5] = 4,
            zz = {b = "кот", a = {"кот", "кот кот кот"}, [3] = "кот", [1] = 1e15},
            bb = shared, aa = shared, inf = 1/0, nan = 0/0,
            loop = {"кот"},
        }}})");
    ASSERT_TRUE(made.ok()) << *made.error;
    const Table page = made.first().asTable();
    page["answers"][1]["loop"].asTable().append(page["answers"][1]["loop"]);
    pages.table().set(2, page);
    const struct {
        SearchParams params;
        std::string_view hits;
    } cases[] = {
        {{.sample = "кот", .keysPages = "2"},
         "2:text=1 2/1:1=2 2/1:2=1 2/1:-1=1 2/1:aa=1 2/1:loop=1 2/1:zz=1 2/1:zz=1 2/1:zz=3 2/1:zz=1 "
         "2/1:true=1"},
        {{.sample = "1e", .partMatch = true, .keysPages = "2"}, "2/1:aa=1 2/1:zz=1"},
        {{.sample = "inf", .keysPages = "2"}, "2/1:inf=1"},
        {{.sample = "nan", .keysPages = "2"}, "2/1:nan=1"},
        {{.sample = "1.5", .keysPages = "2"}, ""},
        {{.sample = "4", .keysPages = "2", .keysBlocks = Names{"zz", "1.5", "aa"}}, ""},
    };
    for (const auto& [params, hits] : cases) EXPECT_EQ(find(params), hits) << params.sample;
}

// Ranges may run backwards, overlap or have spaces around the dash. "1-2-5" is the range 1-2 and
// then 5, and a dash that lacks a number on one side leaves the single number.
TEST(SearchLists, NameNumbersRangesAndBlocks) {
    const struct {
        std::string_view text;
        std::vector<int> numbers;
    } cases[] = {
        {"1, 3, 7-9", {1, 3, 7, 8, 9}}, {"9 - 7;3", {3, 7, 8, 9}}, {"2-6 3-4 5", {2, 3, 4, 5, 6}},
        {"1-2-5", {1, 2, 5}},           {"-4, 6-, x", {4, 6}},     {"", {}},
    };
    for (const auto& [text, numbers] : cases) {
        std::vector<int> listed;
        for (int number = 1; number <= 10; ++number) {
            if (NumberList(text).contains(number)) listed.push_back(number);
        }
        EXPECT_EQ(listed, numbers) << text;
    }
    EXPECT_EQ(blockNamesIn(" text,lua_do\nполе2."), (Names{"text", "lua_do", "поле2"}));
}

}  // namespace
}  // namespace moon::test
