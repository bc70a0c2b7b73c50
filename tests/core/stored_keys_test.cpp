#include "core/stored_keys.h"

#include <gmock/gmock.h>

#include "core/storage.h"
#include "script/json.h"
#include "support/core/test_core.h"

namespace moon::test {
namespace {

using namespace key_rule;
using Shape = KeyRule::Shape;

constexpr double kNoLimit = std::numeric_limits<double>::infinity();

TEST(StoredKeys, EveryKeyThatTheAppStoresHasItsRule) {
    const std::pair<std::string_view, KeyRule> keys[] = {
        // The reader, the device and the last open book.
        {"profile", shaped(Shape::Profile)},
        {"hiddenBooks", shaped(Shape::Record)},
        {"boughtBooks", shaped(Shape::Record)},
        {"paidedBooks", shaped(Shape::Record)},
        {"coopHistory", shaped(Shape::Table)},
        {"firstPagesToView", shaped(Shape::Table)},
        {"language_v3_data", shaped(Shape::Table)},
        {"email", text},
        {"username", text},
        {"lastMyBooksAnswer", text},
        {"best.json", text},
        {"lastAllBoksAnswer", text},
        {"lastAllBoksAnswerGenrehorror", text},
        {"lastAllBoksAnswerTime", number(0, kNoLimit)},
        {"lastAllBoksAnswerGenrehorrorTime", number(0, kNoLimit)},
        {"lastViewSundaySpoiler_dayMonth", text},
        {"storyName", text},
        {"canEdit", text},
        {"bookIsFromVault", wholeNumber(0, 1)},
        {"lastLaunch", wholeNumber(0, 1)},
        {"RFLC", wholeNumber(0, 1)},
        {"showSpoilerDialog", wholeNumber(0, 1)},
        {"fontSize", number(6, 200)},
        {"launchNum", wholeNumber(1)},
        {"onceFixedRandomSeed", wholeNumber(1)},
        {"firstLaunch", wholeNumber(0)},
        {"totalTimeInApp", wholeNumber(0)},
        {"sv_version", wholeNumber(0)},
        {"waitingRequests", shaped(Shape::List)},
        // A book's keys.
        {"story7", shaped(Shape::Table)},
        {"story7_part3", shaped(Shape::List)},
        {"story7_en", shaped(Shape::Table)},
        {"story7_zh", shaped(Shape::Table)},
        {"story7_strings", shaped(Shape::Table)},
        {"story7_csv", text},
        {"story7name", text},
        {"story7state", wholeNumber(0, 2)},
        {"story7bookId", wholeNumber(-kNoLimit)},
        {"story7len", wholeNumber(0)},
        {"story7cover", text},
        {"story7coverToUpload", text},
        {"story7genre", text},
        {"story7stateToUpload", wholeNumber(0, 2)},
        {"story7genreToUpload", text},
        {"story7likes", text},
        {"story7dislikes", text},
        {"story7storyViews", text},
        {"story7freeviews", text},
        {"story7like", wholeNumber(-1, 1)},
        {"story7superLike", wholeNumber(-1, 1)},
        {"story7currentPage", wholeNumber(1)},
        {"story7tab", wholeNumber(0)},
        {"story7lastCalcSaved", wholeNumber(0, 1)},
        {"story7pagesStack", shaped(Shape::List)},
        {"story7pagesStack_part2", shaped(Shape::List)},
        {"story7assocPagesStack", shaped(Shape::Record)},
        {"story7totalPagesStack", shaped(Shape::Record)},
        {"story7vars", shaped(Shape::Record)},
        {"story7globalVars", shaped(Shape::Record)},
        {"story7soundsData", shaped(Shape::Record)},
        {"story7timers", shaped(Shape::Record)},
        {"story7paidAnswers", shaped(Shape::Record)},
        {"story7missingContent", shaped(Shape::Record)},
        {"story7search_backup", shaped(Shape::Table)},
        {"story7_save12_Перед боем", shaped(Shape::Record)},
        {"story7savedStack", shaped(Shape::List)},
        {"story7savedAssocStack", shaped(Shape::Record)},
        {"story7savedVars", shaped(Shape::Record)},
        {"story7savedGlobalVars", shaped(Shape::Record)},
        {"commentsstory7", shaped(Shape::Table)},
        {"story-3vars", shaped(Shape::Record)},
    };
    for (const auto& [key, rule] : keys) {
        EXPECT_TRUE(isKnownKey(key)) << key;
        EXPECT_TRUE(ruleOf(key) == rule) << key;
    }
    for (const char* stranger :
         {"story7unknown", "storyvars", "commentsstory7vars", "story7_part", "story7_save_x"}) {
        EXPECT_FALSE(isKnownKey(stranger)) << stranger;
        EXPECT_TRUE(ruleOf(stranger) == text) << stranger;
    }
}

class KeyJudging : public testing::Test {
protected:
    KeyJudging() {
        app.wait(500ms);
        storage.onDamage([this](const Damage& damage) { damages.push_back(damage); });
    }

    /// The value that the key gives with this text and this twin, read as the app reads it.
    Value read(const std::string& key, std::string_view text, std::string_view twin) {
        app.writeDocument(key, text);
        app.writeDocument(key + "_backup", twin);
        switch (ruleOf(key).kind) {
            case KeyRule::Kind::Number: return storage.loadNumber(key);
            case KeyRule::Kind::Json: return storage.loadJson(key);
            case KeyRule::Kind::Text: break;
        }
        return storage.loadData(key);
    }

    TestCore app;
    Storage& storage = app->storage;
    std::vector<Damage> damages;
};

constexpr std::string_view kProfile = R"({"userIdGen3": "reader", "savesCount": 7, "runes": 2})";

TEST_F(KeyJudging, TakesTheTwinOfAValueThatBreaksItsKeysRuleAndWritesItBack) {
    const struct {
        std::string key;
        std::vector<std::string_view> damaged;
        std::string_view twin;
    } cases[] = {
        {"story7currentPage", {"4.5", "-1", "0", "0x10", "1e309", " 3", "+3", "3 ", "nan"}, "2"},
        {"story7tab", {"4.5", "-1", "0x10", "two"}, "2"},
        {"fontSize", {"-1", "4.5", "0x10", "0", "5000"}, "30"},
        {"story7like", {"garbled", "2", "-2", "0.5"}, "1"},
        {"story7superLike", {"\x7f", "1.5"}, "1"},
        {"story7len", {"abc", "-7", "12.5"}, "1234"},
        {"story7state", {"3", "-1", "x"}, "2"},
        {"onceFixedRandomSeed", {"abc", "0", "-5", "1.5"}, "77"},
        {"totalTimeInApp", {"-1", "4.5", "inf"}, "120"},
        {"sv_version", {"x", "5.5"}, "504"},
        {"profile",
         {"[1, 2]", R"("reader")", "7", "{}", R"({"userIdGen3": "reader"})",
          R"({"userIdGen3": "reader", "savesCount": "abc"})",
          R"({"userIdGen3": "reader", "savesCount": 4.5})", R"({"userIdGen3": "reader", "savesCount": -1})",
          R"({"userIdGen3": "reader", "savesCount": [1]})", R"({"userIdGen3": "", "savesCount": 7})"},
         kProfile},
        {"story7vars", {"[1, 2]", R"("gold")", "5", "null"}, R"({"gold": 5})"},
        {"story7globalVars", {"[1, 2]", R"("gold")", "5"}, R"({"gold": 5})"},
        {"story7pagesStack", {R"({"a": 1})", R"("1, 2")", "2"}, "[1, [2, 5]]"},
        {"story7pagesStack_part1", {R"({"a": 1})"}, "[1, 2]"},
        {"story7assocPagesStack", {"[1, 2]", "true"}, R"({"1": true})"},
        {"story7_save1_Начало", {"[1]", "1"}, R"({"pagesStack": [2]})"},
        {"story7", {R"("pages")"}, "[]"},
    };
    for (const auto& [key, damagedTexts, twin] : cases) {
        const Value whole = read(key, twin, twin);
        ASSERT_FALSE(whole.isNil()) << key;
        ASSERT_TRUE(damages.empty()) << key << " holds " << twin;
        for (const std::string_view damaged : damagedTexts) {
            SCOPED_TRACE(key + " holds " + std::string(damaged));
            const Value mended = read(key, damaged, twin);
            EXPECT_TRUE(whole.isTable() ? json::encode(mended) == json::encode(whole) : mended == whole);
            ASSERT_EQ(damages.size(), 1);
            EXPECT_EQ(damages.front().key, key);
            EXPECT_FALSE(damages.front().twinDamaged);
            EXPECT_EQ(app.document(key), twin) << "The key is mended for the next start too.";
            EXPECT_EQ(app.document(key + "_backup"), twin);
            damages.clear();
        }
    }
}

TEST_F(KeyJudging, TakesWhatTheAppWritesItself) {
    const std::pair<std::string, std::vector<std::string_view>> cases[] = {
        {"story7currentPage", {"1", "20000", "1e+15"}},
        {"story7tab", {"0", "12"}},
        {"fontSize", {"12", "33.333333333333", "48"}},
        {"story7like", {"-1", "0", "1"}},
        {"profile",
         {kProfile, R"({"userIdGen3": "x", "savesCount": 0, "sealedBooks": []})",
          R"({"userIdGen3": "x", "savesCount": "7"})"}},
        {"story7vars", {"[]", R"({"1": "rope"})", R"({"bag": ["rope", "lamp"]})"}},
        {"story7pagesStack", {"[]", "[1, [2, 5], 3]", R"(["s1", "s1", 4])", "[1, null, 3]"}},
        {"story7assocPagesStack", {"[]", R"({"1": true, "2_5": true})"}},
        {"story7", {"[]", R"([{"id": 1}])", R"({"1": {"id": 1}, "900": {"id": 900}})"}},
        {"story7name", {"Проба пера", "0"}},
    };
    for (const auto& [key, texts] : cases) {
        for (const std::string_view text : texts) {
            SCOPED_TRACE(key + " holds " + std::string(text));
            const Value value = read(key, text, "");
            EXPECT_FALSE(value.isNil());
            EXPECT_TRUE(damages.empty());
            damages.clear();
        }
    }
}

TEST_F(KeyJudging, ResetsOnlyWhenTheTwinBreaksTheRuleToo) {
    const struct {
        std::string key;
        std::string_view text;
        std::string_view twin;
        Value reading;
    } cases[] = {
        {"story7currentPage", "-1", "4.5", Value()},
        {"story7currentPage", "-1", "", Value()},
        {"story7vars", "7", "[1]", Value()},
        {"story7like", "x", "7", Value()},
        {"story7name", "", "", ""},
    };
    for (const auto& [key, text, twin, reading] : cases) {
        SCOPED_TRACE(key);
        EXPECT_EQ(read(key, text, twin), reading);
        ASSERT_EQ(damages.size(), 1);
        EXPECT_TRUE(damages.front().twinDamaged);
        EXPECT_EQ(app.document(key), text);
        EXPECT_EQ(app.document(key + "_backup"), twin);
        damages.clear();
    }

    // Without a whole twin, a profile of the wrong shape still gives what the views can take from it.
    app.writeDocument("profile", R"({"userIdGen3": "reader"})");
    app.platform().files.remove(Directory::Documents, "profile_backup");
    EXPECT_EQ(storage.loadJson("profile")["userIdGen3"], Value("reader"));
    EXPECT_TRUE(damages.empty());
}

}  // namespace
}  // namespace moon::test
