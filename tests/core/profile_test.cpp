/*
 * Checks what goes into the profile record and what survives in it. A test seeds documents, the
 * host's open book or the system language, has the profile gather and save its record, and reads
 * that back from storage; several restart the core to see what the next launch finds. Expected
 * records are written as script tables and matched in part, so entries a test does not name are
 * free to differ.
 */
#include "core/profile.h"

#include <gmock/gmock.h>

#include "script/json.h"
#include "script/tables.h"
#include "support/core/test_core.h"

namespace moon::test {
namespace {

TestCoreOptions withProfile(const char* json) {
    return {.documents = {{"profile", json}}};
}

// Reads the record back from storage and not from memory, so a check sees what the next launch
// would get. Every call is also a save.
Value saved(TestCore& app) {
    app->profile.updateProfile();
    return app->storage.loadJson("profile");
}

/// Matches a record that has at least the entries of this one.
MATCHER_P(Holds, part, "") {
    // The order of the arguments matters: part gives the entries that must be there, arg the
    // record searched for them.
    return table::compare(part, arg);
}

TEST(Profile, AFirstLaunchGetsTheDefaultsAndAnIdThatStays) {
    TestCore app({.platform = {.system = {.preferredLanguage = "fr"}}});
    EXPECT_TRUE(app->run.FIRSTLAUNCH);
    // Seeded so that the check below can compare with a fresh Random(1): equal first fractions
    // mean that the save, id included, drew nothing from this generator.
    app.platform().random.seed(1);
    const Value record = saved(app);

    EXPECT_THAT(record,
                Holds(app.evaluate(R"({savesCount = 5, scissors = 5, superLikesCount = 1, freeViewPages = 50,
        freePages = 20, runes = 0, like = 0, nightMode = false, sortQuests = {"id", ">"}, language = "fr",
        languageServer = "fr", liteVersion = true, fontSize = 24, totalPagesStack = {}, sealedBooks = {}})")));
    EXPECT_TRUE(record["delayExp"].isNil());
    const std::string id = record["userIdGen3"].textForm();
    // 25 characters from the digits and the small letters without j, v and x.
    EXPECT_THAT(id, testing::MatchesRegex("[a-ik-uwyz0-9]{25}"));
    EXPECT_EQ(app.platform().random.fraction(), Random(1).fraction());

    app.restart();
    EXPECT_FALSE(app->run.FIRSTLAUNCH);
    EXPECT_EQ(saved(app)["userIdGen3"], Value(id));
}

TEST(Profile, ASaveKeepsWhatIsThereButForThePasswordAndStaleSeals) {
    // A stored 0 is a value and must not give way to the default of 5, and an unknown entry such
    // as "future" is carried along. liteVersion goes in as true and comes out false, so it is
    // worked out anew.
    TestCoreOptions options = withProfile(R"({"savesCount": 0, "future": {"a": [1]}, "pass": "secret",
        "liteVersion": true, "languageServer": "ru", "sealedBooks": {"7": true, "8": true}})");
    // A seal lasts while its book is in this list: 7 stays, 8 goes. The id "x" and the odd entry
    // must not upset the reading.
    options.vault = {{"best.json", R"({"top": [{"id": "7"}, {"id": "x"}], "odd": 1})"}};
    TestCore app(options);
    const Value record = saved(app);

    EXPECT_THAT(record, Holds(app.evaluate(R"({savesCount = 0, future = {a = {1}}, liteVersion = false})")));
    EXPECT_EQ(json::encode(record["sealedBooks"]), R"({"7":true})");
    EXPECT_THAT(*app.document("profile"), testing::Not(testing::HasSubstr("secret")));
}

TEST(Profile, FieldsOfTheWrongTypeReadAsSomethingUsable) {
    TestCore app(withProfile(R"({"savesCount": "inf", "runes": "12", "boughtBooks": 3, "cover": [],
        "sealedBooks": "x", "language": {}})"));
    // The update must get through the odd values before they are read. "inf" is no usable count
    // and gives the default 5, while the text "12" still reads as 12.
    app->profile.updateProfile();
    EXPECT_EQ(app->profile.savesCount(), 5);
    EXPECT_EQ(app->profile.runes(), 12);
    EXPECT_EQ(app->profile.cover(), std::nullopt);
    EXPECT_TRUE(app->profile.getBoughtBooksSorted().empty());
    EXPECT_EQ(app->CURRENT_LANGUAGE, "ru");
}

TEST(Profile, FollowsTheAccount) {
    TestCore app({.documents = {{"email", "ann@example.com"}, {"username", "Ann"}}});
    EXPECT_THAT(saved(app), Holds(app.evaluate(R"({email = "ann@example.com", username = "Ann"})")));

    app->profile.replace(app.evaluate(R"({username = "Anna", userIdGen3 = "fromserver"})").asTable());
    // Read without another update, so replace itself must have written the record. The given
    // username wins, the email comes from the account's document, and savesCount is filled in with
    // its default.
    EXPECT_THAT(
        app->storage.loadJson("profile"),
        Holds(app.evaluate(
            R"({email = "ann@example.com", username = "Anna", userIdGen3 = "fromserver", savesCount = 5})")));

    // Emptied documents mean no account: both entries must leave the record, though an earlier
    // save had them.
    app.writeDocument("email", "");
    app.writeDocument("username", "");
    app.restart();
    EXPECT_TRUE(saved(app)["email"].isNil());
    EXPECT_TRUE(saved(app)["username"].isNil());
}

TEST(Profile, TakesTheOpenBooksStateAndKeepsItsVisitedPagesLive) {
    TestCore app({.documents = {{"story7totalPagesStack", R"({"2": true})"},
                                {"story7freeviews", "30"},
                                {"coopHistory", "[[7, 99]]"},
                                {"paidedBooks", R"({"7": true})"}}});
    app.host.openBook = {
        .storyName = "story7", .bookId = 7, .currentPage = 3, .pagesStack = app.evaluate("{2, 3}")};
    EXPECT_THAT(saved(app),
                Holds(app.evaluate(R"({storyName = "story7", bookId = 7, currentPage = 3, pagesStack = {2, 3},
        totalPagesStack = {["2"] = true}, freeviews = "30", coopHistory = {{7, 99}}, paidedBooks = {["7"] = true}})")));

    // Scripts keep this table across updates. If an update put a new table in its place, page 3
    // would be set on the old one and never be saved.
    const Table heldByScript = app->profile.totalPagesStack();
    app->profile.updateProfile();
    heldByScript.set("3", true);
    // With no book open the record loses its storyName but keeps the visited pages.
    app.host.openBook = {};
    const Value record = saved(app);
    EXPECT_TRUE(record["totalPagesStack"]["3"].truthy());
    EXPECT_TRUE(record["storyName"].isNil());
}

TEST(Profile, ListsTheCollectionLatestFirstWithoutHiddenBooks) {
    TestCore app(
        withProfile(R"({"boughtBooks": {"1": true, "2": 50, "3": 900, "4": 70, "5": false, "x": 1}})"));
    app->profile.hideBook(3);
    app.restart();
    // Larger values come first, 70 before 50, and a plain true goes last. Book 3 would lead with
    // 900 but is hidden, 5 is false and "x" is no book id.
    EXPECT_THAT(app->profile.getBoughtBooksSorted(), testing::ElementsAre(4, 2, 1));
    EXPECT_TRUE(saved(app)["hiddenBooks"]["3"].isNumber());
}

}  // namespace
}  // namespace moon::test
