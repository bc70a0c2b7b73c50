/*
 * Drives the app through reading, authoring, restart and exit, then examines the files it left in
 * its documents folder. One helper loads each key by its own rule and collects damage reports, and
 * another compares each key with its backup twin. Both skip the twins themselves and names that
 * start with http. Two tests also check what a restart makes of unusual or damaged values.
 */
#include <gmock/gmock.h>

#include "core/storage.h"
#include "core/stored_keys.h"
#include "engine/variables.h"
#include "script/json.h"
#include "script/numbers.h"
#include "support/app/test_app.h"
#include "support/engine/test_engine.h"

// Whatever the app stores, it reads back as whole: no key that it writes is judged damaged.
namespace moon::test {
namespace {

// Works on the running app's own storage, so the files are judged by the same loading code that
// the app uses.
void expectEveryFileKnownAndWhole(TestApp& app) {
    // Gives saves that are still waiting time to reach the disk before the files are listed.
    app.wait(10s);
    Storage& storage = app.m().storage;
    std::vector<std::string> damaged;
    // Must be registered before the loads below, since the JSON and text results are dropped and
    // damage shows only through this callback.
    storage.onDamage([&](const Damage& damage) { damaged.push_back(damage.key); });
    for (const std::string& key : app.platform().files.list(Directory::Documents)) {
        // Downloaded pictures and sounds lie beside the keys, under names made of their links.
        if (key.ends_with("_backup") || key.starts_with("http")) continue;
        EXPECT_TRUE(isKnownKey(key)) << key;
        switch (ruleOf(key).kind) {
            // A number must also yield a value, not merely go unreported.
            case KeyRule::Kind::Number: EXPECT_TRUE(storage.loadNumber(key)) << key; break;
            case KeyRule::Kind::Json: storage.loadJson(key); break;
            case KeyRule::Kind::Text: storage.loadData(key); break;
        }
    }
    EXPECT_THAT(damaged, testing::IsEmpty());
}

TEST(OwnFiles, ReadWholeAfterReadingTheSingleBook) {
    TestApp app(singleBook(chainOfPages(3)));
    // The bound ends the loop even if the pages never run out of this answer.
    for (int turn = 0; turn < 4 && app.shows("дальше"); ++turn) app.tap("дальше");
    app.restart();
    expectEveryFileKnownAndWhole(app);
}

TEST(OwnFiles, ReadWholeAfterReadingABookOfTheLibrary) {
    TestApp app(library());
    app.openAsReader(chainOfPages(3));
    for (int turn = 0; turn < 4 && app.shows("дальше"); ++turn) app.tap("дальше");
    expectEveryFileKnownAndWhole(app);
}

TEST(OwnFiles, ReadWholeAfterAnAuthorsWork) {
    TestApp app(library());
    app.openAsAuthor(chainOfPages(3));
    // Stores the book at once, so that its files are among those checked.
    app.m().stories.saveStory(Save::Hard);
    expectEveryFileKnownAndWhole(app);
}

/// Its first answer keeps variables under positions, a sparse one among them.
constexpr std::string_view kPositionsBook = R"([
    {"id": 1, "text": "Начало", "answers": [{"id": 2, "text": "Дальше",
        "lua_do": "function lua_do() vars[1] = 5; vars[2] = 6; g[2] = 'lamp' end"}]},
    {"id": 2, "text": "Конец", "answers": []}])";

TEST(OwnFiles, VariablesUnderPositionsComeBackWithoutANotice) {
    TestApp app(singleBook(kPositionsBook));
    app.tap("Дальше");
    app.restart();
    EXPECT_TRUE(app.shows("Конец"));
    EXPECT_FALSE(app.shows("повреждено")) << app.describeScreen();
    // Positions 1 and 2 have no gap, so they are stored as a JSON array and come back under number
    // keys. g[2] has no g[1] before it, and returns under the text "2".
    EXPECT_EQ(app.platform().files.read(Directory::Documents, "story1001vars"), "[5,6]");
    EXPECT_EQ(app.m().variables.vars()[2], Value(6));
    // Among the system's variables, a number key comes back as a text, as JSON keeps it.
    EXPECT_EQ(app.m().variables.globalVars()["2"], Value("lamp"));
    expectEveryFileKnownAndWhole(app);
}

/// Every key that has a file has a twin of the same text.
void expectEveryTwinEqualToItsKey(const Files& files) {
    for (const std::string& key : files.list(Directory::Documents)) {
        if (key.ends_with("_backup") || key.starts_with("http")) continue;
        // Compares the optional results of read, so a missing twin fails just as a differing one
        // does.
        EXPECT_EQ(files.read(Directory::Documents, key + "_backup"), files.read(Directory::Documents, key))
            << key;
    }
}

TEST(OwnFiles, ClosingTheWindowWritesTheTwinsThatWait) {
    TestApp app(singleBook(chainOfPages(5)));
    app.setReactionTime(0ms);
    for (int turn = 0; turn < 4; ++turn) app.tap("дальше");
    // No time passes between the last tap and the exit, so twins still waiting then must be
    // written by the exit itself.
    app.platform().events.send(SystemEvent::Exit);
    expectEveryTwinEqualToItsKey(app.platform().files);
}

TEST(OwnFiles, AKeyDamagedInBothCopiesIsResetToWhatTheAppTakesInstead) {
    AppSetup setup = singleBook(chainOfPages(3));
    // Both copies are bad, so the twin cannot restore the key. Each text still parses, -1 as a
    // number and [1] as JSON, so it is the value or the shape that has to be refused.
    setup.documents = {
        {"fontSize", "-1"}, {"fontSize_backup", "-1"}, {"profile", "[1]"}, {"profile_backup", "[1]"}};
    TestApp app(setup);
    const double size = app.m().screen.defaultSmallFontSize;
    EXPECT_EQ(app.m().screen.fontSize, size);
    // The entry of the damaged array must not slip into the new profile.
    EXPECT_FALSE(app.m().profile.record().has(1));
    // The replacements are in memory already; this lets them and their twins reach the files.
    app.wait(10s);
    const Files& files = app.platform().files;
    EXPECT_EQ(files.read(Directory::Documents, "fontSize"), numberToText(size));
    const Value profile = json::decode(app.m().lua, files.read(Directory::Documents, "profile").value_or(""));
    EXPECT_TRUE(profile["userIdGen3"].isText());
    // Looks under both forms of the key, because a number key in a JSON object comes back as text.
    EXPECT_TRUE(profile[1].isNil() && profile["1"].isNil());
    expectEveryTwinEqualToItsKey(files);

    // A second start reads the replaced files, and a damage notice here would mean that the reset
    // did not last.
    app.restart();
    EXPECT_FALSE(app.shows("повреждена")) << app.describeScreen();
    EXPECT_FALSE(app.shows("повреждено")) << app.describeScreen();
}

}  // namespace
}  // namespace moon::test
