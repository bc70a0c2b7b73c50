/*
 * Checks which rule a storage key gets from its name alone, and what Storage does with a stored
 * value that breaks that rule. The first test compares ruleOf and isKnownKey with a table of
 * expected rules. The others use the KeyJudging fixture, whose read() stores a text under the key
 * and a twin under the key plus "_backup", then loads the key by the kind of its rule. Storage
 * reports broken values through onDamage, and the fixture gathers the reports in one list. That
 * list has to be emptied between readings, because the tests count reports per reading.
 */
#include "core/stored_keys.h"

#include <gmock/gmock.h>

#include <set>

#include "core/storage.h"
#include "script/json.h"
#include "support/core/test_core.h"

namespace moon::test {
namespace {

using namespace key_rule;
using Shape = KeyRule::Shape;
using Names = KeyRule::Names;
using Entries = KeyRule::Entries;

// Leaves a range open at its upper end. Negated, it opens the lower end too, as for story7bookId:
// a book's id can be negative, which the key story-3vars shows as well.
constexpr double kNoLimit = std::numeric_limits<double>::infinity();

TEST(StoredKeys, EveryKeyThatTheAppStoresHasItsRule) {
    // The names overlap, so neither a prefix nor an ending settles the rule by itself.
    // lastAllBoksAnswerGenrehorror is free text, while the same name with Time at its end is a
    // number from 0. story7_save3_email от Маши is a record of a save, although a key called email
    // exists. In a book's keys the id stands between "story" and the ending, here 7 or -3.
    const std::pair<std::string_view, KeyRule> keys[] = {
        // The reader, the device and the last open book.
        {"profile", shaped(Shape::Profile)},
        {"hiddenBooks", record(Names::BookIds)},
        {"boughtBooks", record(Names::BookIds)},
        {"paidedBooks", record(Names::BookIds)},
        {"coopHistory", shaped(Shape::List)},
        {"firstPagesToView", record(Names::BookIds, Entries::Tables)},
        {"language_v3_data", shaped(Shape::Table)},
        {"email", anyText},
        {"username", anyText},
        {"lastMyBooksAnswer", text},
        {"best.json", text},
        {"lastAllBoksAnswer", anyText},
        {"lastAllBoksAnswerGenrehorror", anyText},
        {"lastAllBoksAnswerTime", number(0, kNoLimit)},
        {"lastAllBoksAnswerGenrehorrorTime", number(0, kNoLimit)},
        {"lastViewSundaySpoiler_dayMonth", text},
        {"storyName", anyText},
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
        {"story7", shaped(Shape::Pages)},
        {"story7_part3", shaped(Shape::List)},
        {"story7_en", shaped(Shape::Table)},
        {"story7_zh", shaped(Shape::Table)},
        {"story7_strings", shaped(Shape::Table)},
        {"story7_csv", text},
        {"story7name", text},
        {"story7state", wholeNumber(0, 2)},
        {"story7bookId", wholeNumber(-kNoLimit)},
        {"story7len", wholeNumber(0)},
        {"story7cover", anyText},
        {"story7coverToUpload", anyText},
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
        {"story7assocPagesStack", visits},
        {"story7totalPagesStack", visits},
        {"story7vars", shaped(Shape::Table)},
        {"story7globalVars", shaped(Shape::Table)},
        {"story7soundsData", record(Entries::Texts)},
        {"story7timers", record(Entries::Tables)},
        {"story7paidAnswers", shaped(Shape::Table)},
        {"story7missingContent", record(Names::Any)},
        {"story7search_backup", shaped(Shape::Pages)},
        {"story7_save12_Перед боем", record(Names::Any)},
        {"story7_save3_email от Маши", record(Names::Any)},
        {"story7savedStack", shaped(Shape::List)},
        {"story7savedAssocStack", visits},
        {"story7savedVars", shaped(Shape::Table)},
        {"story7savedGlobalVars", shaped(Shape::Table)},
        {"commentsstory7", shaped(Shape::Table)},
        {"story-3vars", shaped(Shape::Table)},
    };
    // Both questions are needed: a key that nobody knows also gets the text rule, so for a key
    // such as story7genre the rule alone would not prove that the key is recognised.
    for (const auto& [key, rule] : keys) {
        EXPECT_TRUE(isKnownKey(key)) << key;
        EXPECT_TRUE(ruleOf(key) == rule) << key;
    }
    // Near misses of real patterns: an ending that no rule has, a book key without an id, a
    // comments key with something after the id, and a part and a save without their number. They
    // fall back to the text rule instead of failing.
    for (const char* stranger :
         {"story7unknown", "storyvars", "commentsstory7vars", "story7_part", "story7_save_x"}) {
        EXPECT_FALSE(isKnownKey(stranger)) << stranger;
        EXPECT_TRUE(ruleOf(stranger) == text) << stranger;
    }
}

class KeyJudging : public testing::Test {
protected:
    // The wait comes before the subscription, so reports made while the app starts stay out of the
    // list and the first reading of a test begins with no damages.
    KeyJudging() {
        app.wait(500ms);
        storage.onDamage([this](const Damage& damage) { damages.push_back(damage); });
    }

    /// The value that the key gives with this text and this twin, read as the app reads it.
    Value read(const std::string& key, std::string_view text, std::string_view twin) {
        // Both documents are replaced on every call, so a value mended by an earlier reading can't
        // influence the next one.
        app.writeDocument(key, text);
        app.writeDocument(key + "_backup", twin);
        // The loader has to match the rule's kind, since the value comes back as a number, a table
        // or a text accordingly. Text keys leave the switch and are loaded below it.
        switch (ruleOf(key).kind) {
            case KeyRule::Kind::Number: return storage.loadNumber(key);
            case KeyRule::Kind::Json: return storage.loadJson(key);
            case KeyRule::Kind::Text: break;
        }
        return storage.loadData(key);
    }

    // Has to stay above storage: members are initialised in the order of their declaration, and
    // the reference is bound through app.
    TestCore app;
    Storage& storage = app->storage;
    std::vector<Damage> damages;
};

/// A key of each rule that holds a table.
constexpr std::string_view kTableKeys[] = {
    "profile",
    "hiddenBooks",
    "boughtBooks",
    "paidedBooks",
    "coopHistory",
    "firstPagesToView",
    "language_v3_data",
    "story7",
    "story7_part1",
    "story7_en",
    "story7_strings",
    "story7pagesStack",
    "story7pagesStack_part1",
    "story7assocPagesStack",
    "story7totalPagesStack",
    "story7vars",
    "story7globalVars",
    "story7soundsData",
    "story7timers",
    "story7paidAnswers",
    "story7missingContent",
    "story7search_backup",
    "story7_save1_Начало",
    "story7savedStack",
    "story7savedAssocStack",
    "story7savedVars",
    "story7savedGlobalVars",
    "commentsstory7",
};

// The least a whole profile holds is a reader's id that isn't empty and a savesCount that is a
// whole number from 0. The cases below break one of these at a time, for example with a savesCount
// of 4.5, -1 or [1].
constexpr std::string_view kProfile = R"({"userIdGen3": "reader", "savesCount": 7, "runes": 2})";

// Each damaged text is read beside a whole twin. The reading has to give the twin's value, report
// one damage and leave the twin's text in both documents.
TEST_F(KeyJudging, TakesTheTwinOfAValueThatBreaksItsKeysRuleAndWritesItBack) {
    // A text can fail by its form or by its range. For story7currentPage, "0x10", " 3" and "+3"
    // aren't plain decimal numbers, "1e309" is too large for a double, and "0" lies below the
    // minimum of 1. For fontSize, "4.5" fails because it is under 6, not because of its fraction.
    // Among tables, one wrong name spoils the whole value: {"5": true, "a": true} is refused for
    // story7totalPagesStack, and "01" is no page number for story7.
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
        {"story7vars", {R"("gold")", "5", "null"}, R"({"gold": 5})"},
        {"story7globalVars", {R"("gold")", "5"}, R"({"gold": 5})"},
        {"story7pagesStack", {R"({"a": 1})", R"({"1": 2})", "{}", R"("1, 2")", "2"}, "[1, [2, 5]]"},
        {"story7pagesStack_part1", {R"({"a": 1})", "{}"}, "[1, 2]"},
        {"story7assocPagesStack",
         {"[1, 2]", "true", "{}", R"({"a": true})", R"({"2": 1})", R"({"2_x": true})"},
         R"({"1": true})"},
        {"story7totalPagesStack",
         {"{}", R"({"a": 1})", R"({"5": true, "a": true})"},
         R"({"2": true, "3": true, "5": true})"},
        {"story7soundsData", {"{}", R"({"a": 1})", R"(["sea.mp3"])"}, R"({"sea": "sea.mp3"})"},
        {"firstPagesToView", {"[1, 2]", R"({"a": 1})", R"({"1003": 1})", "{}"}, R"({"1003": {"id": 1003}})"},
        {"coopHistory", {"{}", R"({"a": 1})"}, "[[1001, 5]]"},
        {"story7_save1_Начало", {"[1]", "1"}, R"({"pagesStack": [2]})"},
        {"story7_save3_email от Маши", {"[1]", ""}, R"({"pagesStack": [2]})"},
        {"story7name", {"", "   ", "\n\t "}, "Проба пера"},
        {"story7", {R"("pages")", "{}", R"({"a": {"id": 1}})", R"({"01": {"id": 1}})"}, R"([{"id": 1}])"},
    };
    for (const auto& [key, damagedTexts, twin] : cases) {
        // The twin is first read as the value itself. This gives the expected result and proves
        // that the twin keeps the rule; otherwise the damaged cases would fail for a reason of
        // their own.
        const Value whole = read(key, twin, twin);
        ASSERT_FALSE(whole.isNil()) << key;
        ASSERT_TRUE(damages.empty()) << key << " holds " << twin;
        for (const std::string_view damaged : damagedTexts) {
            SCOPED_TRACE(key + " holds " + std::string(damaged));
            const Value mended = read(key, damaged, twin);
            // Tables come from separate readings, so they are compared by content through their
            // JSON text. Numbers and texts are compared directly.
            EXPECT_TRUE(whole.isTable() ? json::encode(mended) == json::encode(whole) : mended == whole);
            // Asserted rather than expected, because front() below is undefined on an empty list.
            ASSERT_EQ(damages.size(), 1);
            EXPECT_EQ(damages.front().key, key);
            EXPECT_FALSE(damages.front().twinDamaged);
            EXPECT_EQ(app.document(key), twin) << "The key is mended for the next start too.";
            EXPECT_EQ(app.document(key + "_backup"), twin);
            damages.clear();
        }
    }
}

// The opposite check: texts close to the edge of a rule that still have to be read without any
// report.
TEST_F(KeyJudging, TakesWhatTheAppWritesItself) {
    // Some forms look odd but are valid: "1e+15" is a whole number written with an exponent,
    // savesCount may be the text "7", a list of pages may have a null in it, and story7 may be an
    // object whose names are page numbers. A book's name keeps its outer blanks and may be "0",
    // while email, a cover and storyName may even be empty.
    const std::pair<std::string, std::vector<std::string_view>> texts[] = {
        {"story7currentPage", {"1", "20000", "1e+15"}},
        {"story7tab", {"0", "12"}},
        {"fontSize", {"12", "33.333333333333", "48"}},
        {"story7like", {"-1", "0", "1"}},
        {"profile",
         {kProfile, R"({"userIdGen3": "x", "savesCount": 0, "sealedBooks": []})",
          R"({"userIdGen3": "x", "savesCount": "7"})"}},
        {"story7pagesStack", {"[1, [2, 5], 3]", R"(["s1", "s1", 4])", "[1, null, 3]"}},
        {"story7", {R"([{"id": 1}])", R"({"1": {"id": 1}, "900": {"id": 900}})"}},
        {"story7name", {"Проба пера", "0", " Проба "}},
        {"email", {"", " "}},
        {"story7cover", {""}},
        {"storyName", {""}},
        {"lastAllBoksAnswerGenrehorror", {""}},
    };
    // Each table as a book's scripts or the app leave it, written as the app writes it.
    const std::pair<std::string, std::vector<std::string_view>> tables[] = {
        {"story7vars",
         {"{5, 6}", "{[2] = 'lamp'}", "{[1] = 5, [900] = 6}", "{[-1] = 1, [0.5] = 2}", "{bag = {'rope'}}"}},
        {"story7globalVars", {"{5, 6}", "{[2] = 'lamp'}", "{step = 3}"}},
        {"story7savedVars", {"{5, 6}", "{[2] = 'lamp'}"}},
        {"story7paidAnswers", {"{[5] = true}", "{['Купить'] = false}"}},
        {"story7assocPagesStack", {"{['1'] = true, ['2_5'] = true, ['-3'] = true}"}},
        {"story7totalPagesStack", {"{['1'] = true, ['900'] = true}"}},
        {"hiddenBooks", {"{['1003'] = 1700000000, ['-3'] = 5}"}},
        {"paidedBooks", {"{['1002'] = true}"}},
        {"firstPagesToView", {"{['1003'] = {id = 1003}}"}},
        {"coopHistory", {"{{1001, 5}, {1002, 7}}"}},
        {"story7soundsData", {"{sea = 'sea.mp3', ['1'] = 'one.mp3'}"}},
        {"story7timers", {"{t = {duration = 5, isActive = true}}"}},
        {"story7missingContent", {"{['a.jpg'] = 2}"}},
        {"story7_save1_Начало", {"{pagesStack = {2, {1, 5}}, vars = {5, 6}}"}},
        {"story7search_backup", {"{{id = 1}, {id = 2}}", "{[1] = {id = 1}, [900] = {id = 900}}"}},
        {"story7", {"{[1] = {id = 1}, [3] = {id = 3}}"}},
    };
    // Reads with an empty twin, so a text that the rule refuses has nothing whole to be replaced
    // by.
    const auto expectWhole = [&](const std::string& key, std::string_view text) {
        SCOPED_TRACE(key + " holds " + std::string(text));
        const Value value = read(key, text, "");
        EXPECT_FALSE(value.isNil());
        if (value.isTable()) {
            // The expected text is decoded and encoded again, so both sides have passed through
            // the same encoder and differences in spacing or number format don't count.
            EXPECT_EQ(json::encode(value), json::encode(json::decode(app->lua, text)));
        }
        EXPECT_TRUE(damages.empty());
        // Clears even after a failed expectation, so that one refused text isn't counted again for
        // the cases after it.
        damages.clear();
    };
    for (const auto& [key, cases] : texts) {
        for (const std::string_view text : cases) expectWhole(key, text);
    }
    for (const auto& [key, cases] : tables) {
        // The Lua expression is evaluated and encoded first, so the rule meets the JSON that the
        // encoder really makes of sparse, negative and fractional indexes, not a text typed by
        // hand.
        for (const std::string_view table : cases) expectWhole(key, json::encode(app.evaluate(table)));
    }
    // An emptied table, under every key that holds one. A profile always carries the reader's id.
    for (const std::string_view key : kTableKeys) {
        // An empty Lua table doesn't say whether it was a list or a record. The next test refuses
        // "{}" for keys such as hiddenBooks and accepts "[]", so this loop passes only if the
        // encoder writes "[]" for it.
        if (key != "profile") expectWhole(std::string(key), json::encode(app.evaluate("{}")));
    }
}

// Reads three texts under each table key: an empty record, an empty list and a record with the
// name "a". The columns say whether the text itself or the twin is taken.
TEST_F(KeyJudging, AnEmptyRecordOrANameWhereTheAppNeverWritesOneIsTakenFromTheTwin) {
    enum Read { Whole, Twin };
    // Three patterns recur. Tables with free contents, such as story7vars, take all three texts.
    // Lists and records with restricted names or entries, such as hiddenBooks, take only the empty
    // list. Records with free names, story7missingContent and the save, refuse just the empty
    // record. The profile takes none of the three, as none holds an id.
    const struct {
        std::string_view key;
        std::string_view twin;
        Read emptyRecord, emptyList, named;
    } cases[] = {
        {"profile", kProfile, Twin, Twin, Twin},
        {"hiddenBooks", R"({"1003": 5})", Twin, Whole, Twin},
        {"boughtBooks", R"({"1003": 5})", Twin, Whole, Twin},
        {"paidedBooks", R"({"1002": true})", Twin, Whole, Twin},
        {"coopHistory", "[[1001, 5]]", Twin, Whole, Twin},
        {"firstPagesToView", R"({"1003": {"id": 1003}})", Twin, Whole, Twin},
        {"language_v3_data", R"({"Да": {"en": "Yes"}})", Whole, Whole, Whole},
        {"story7", R"([{"id": 1}])", Twin, Whole, Twin},
        {"story7_part1", R"([{"id": 1}])", Twin, Whole, Twin},
        {"story7_en", R"([{"id": 1}])", Whole, Whole, Whole},
        {"story7_strings", R"({"Да": "Yes"})", Whole, Whole, Whole},
        {"story7pagesStack", "[2, 3, 5]", Twin, Whole, Twin},
        {"story7pagesStack_part1", "[2, 3]", Twin, Whole, Twin},
        {"story7assocPagesStack", R"({"2": true, "3": true, "5": true})", Twin, Whole, Twin},
        {"story7totalPagesStack", R"({"2": true, "3": true, "5": true})", Twin, Whole, Twin},
        {"story7vars", R"({"gold": 5})", Whole, Whole, Whole},
        {"story7globalVars", "[5, 6]", Whole, Whole, Whole},
        {"story7soundsData", R"({"sea": "sea.mp3"})", Twin, Whole, Twin},
        {"story7timers", R"({"t": {"duration": 5}})", Twin, Whole, Twin},
        {"story7paidAnswers", R"({"Купить": true})", Whole, Whole, Whole},
        // A link with one miss.
        {"story7missingContent", R"({"a.jpg": 2})", Twin, Whole, Whole},
        {"story7_save1_Начало", R"({"pagesStack": [2]})", Twin, Whole, Whole},
        {"story7savedStack", "[2, 3]", Twin, Whole, Twin},
        {"story7savedAssocStack", R"({"2": true})", Twin, Whole, Twin},
        {"story7savedVars", R"({"gold": 5})", Whole, Whole, Whole},
        {"story7savedGlobalVars", R"({"gold": 5})", Whole, Whole, Whole},
        {"commentsstory7", R"([{"text": "Спасибо"}])", Whole, Whole, Whole},
    };
    // Collects the keys of the table above, so that the comparison at the end fails when a key is
    // added to kTableKeys without a row here, or the other way round.
    std::set<std::string_view> checked;
    for (const auto& c : cases) {
        checked.insert(c.key);
        for (const auto& [text, expected] : {std::pair(std::string_view("{}"), c.emptyRecord),
                                             std::pair(std::string_view("[]"), c.emptyList),
                                             std::pair(std::string_view(R"({"a": 1})"), c.named)}) {
            SCOPED_TRACE(std::string(c.key) + " holds " + std::string(text));
            const std::string key(c.key);
            const Value value = read(key, text, c.twin);
            // Names the text that should win. It is used for both the value that is read and the
            // document left behind: a whole text stays as it was, a refused one is overwritten by
            // the twin.
            const std::string_view taken = expected == Twin ? c.twin : text;
            EXPECT_EQ(json::encode(value), json::encode(json::decode(app->lua, taken)));
            // A whole text must not cause a report, even though a different twin lies beside it.
            EXPECT_EQ(damages.size(), expected == Twin ? 1 : 0);
            EXPECT_EQ(app.document(key), taken);
            damages.clear();
        }
    }
    // The author's search backup is a backup itself, without a twin of its own.
    checked.insert("story7search_backup");
    EXPECT_EQ(checked, std::set<std::string_view>(std::begin(kTableKeys), std::end(kTableKeys)));
}

TEST_F(KeyJudging, ResetsOnlyWhenTheTwinBreaksTheRuleToo) {
    // The value and the twin both break the rule, each in its own way: for story7currentPage "-1"
    // is below 1 and "4.5" isn't whole. An empty twin counts as damaged as well. The reading is
    // then nil for numbers and tables, and the empty text for a name.
    const struct {
        std::string key;
        std::string_view text;
        std::string_view twin;
        Value reading;
    } cases[] = {
        {"story7currentPage", "-1", "4.5", Value()},
        {"story7currentPage", "-1", "", Value()},
        {"story7vars", "7", R"("gold")", Value()},
        {"story7like", "x", "7", Value()},
        {"story7name", "", "", ""},
    };
    for (const auto& [key, text, twin, reading] : cases) {
        SCOPED_TRACE(key);
        EXPECT_EQ(read(key, text, twin), reading);
        ASSERT_EQ(damages.size(), 1);
        EXPECT_TRUE(damages.front().twinDamaged);
        // Neither document is touched when nothing whole exists, so the damaged texts stay on the
        // device as they were.
        EXPECT_EQ(app.document(key), text);
        EXPECT_EQ(app.document(key + "_backup"), twin);
        damages.clear();
    }

    // Without a whole twin, a profile of the wrong shape still gives what the views can take from it.
    app.writeDocument("profile", R"({"userIdGen3": "reader"})");
    // The twin's file is removed, not emptied, because an empty twin was reported as damaged in
    // the cases above. The profile has no savesCount and so breaks its rule, yet its id is still
    // read and no report is made.
    app.platform().files.remove(Directory::Documents, "profile_backup");
    EXPECT_EQ(storage.loadJson("profile")["userIdGen3"], Value("reader"));
    EXPECT_TRUE(damages.empty());
}

}  // namespace
}  // namespace moon::test
