/*
 * Checks a store that keeps each key as a document and, a little later, a second copy of it, the
 * twin named key + "_backup". Tests save and load through Storage but look at the raw documents
 * behind its back, damage them by hand, and make chosen file operations fail through a gate. Twins
 * are written from a queue on a timer, so app.wait decides which of them exist at a check. Damage
 * and failed saves are followed through to the listeners and, in the last tests, to the dialogs
 * the reader sees.
 */
#include "core/storage.h"

#include <gmock/gmock.h>

#include "support/core/test_core.h"

namespace moon::test {
namespace {

using testing::ElementsAre;

// The launch itself saves launchNum, whose twin takes the first place in the queue. Unless it is
// gone before a test begins, the half-second steps counted below would be shifted.
class StorageTest : public testing::Test {
protected:
    /// Lets the launch counter's twin leave the queue.
    StorageTest() { app.wait(500ms); }

    // The gate answers whether an operation may go on. This one refuses a single kind and stays
    // until another gate replaces it; an empty gate lets everything through again.
    void failOn(FileOperation failing) {
        app.platform().files.setGate(
            [failing](FileOperation operation, auto) { return operation != failing; });
    }

    TestCore app;
    Storage& storage = app->storage;
};

TEST_F(StorageTest, StoresTextsAndNumbersAsText) {
    // A sum that is not exactly 0.3 in binary is still stored as "0.3", and an empty value is
    // stored as "0".
    const std::pair<Value, std::string> cases[] = {
        {"привет", "привет"}, {7, "7"}, {0.1 + 0.2, "0.3"}, {Value(), "0"}};
    for (const auto& [value, text] : cases) {
        EXPECT_TRUE(storage.saveData("key", value));
        EXPECT_EQ(storage.loadData("key"), text);
    }
    // Kept as text, but no number may come of it.
    storage.saveData("key", "nan");
    EXPECT_EQ(storage.loadNumber("key"), std::nullopt);
}

TEST_F(StorageTest, CountsLaunchesAndTakesADamagedCounterFromItsTwin) {
    app.restart();
    // The document is one ahead of the launches: the first leaves 2, and this second one 3.
    EXPECT_EQ(app.document("launchNum"), "3");
    // None of these is a count: nothing at all, too large, infinite, hexadecimal, a fraction,
    // below zero.
    for (const char* damaged : {"", "1e309", "inf", "0x10", "2.5", "-3"}) {
        app.writeDocument("launchNum", damaged);
        // Written anew in each turn, as a launch moves the count on. From a twin of 3 the launch
        // goes on to 4.
        app.writeDocument("launchNum_backup", "3");
        app.restart();
        EXPECT_EQ(app.document("launchNum"), "4") << damaged;
        EXPECT_TRUE(app.waitFor("Сохранение в файле launchNum повреждено. Загрузка резервной версии."));
        // Closes the notice, so the next turn waits for its own and does not find this one.
        app.answerDialog("Ок");
    }
    app.writeDocument("launchNum", "inf");
    app.writeDocument("launchNum_backup", "inf");
    app.restart();
    EXPECT_EQ(app.document("launchNum"), "2") << "Counted again from the first launch.";
}

TEST_F(StorageTest, WritesTwinsInOrderHalfASecondApart) {
    storage.saveData("a", "first");
    app.wait(100ms);
    storage.saveData("a", "second");
    storage.saveData("b_backup", "has no twin");

    // 499 ms after the first save. Its twin is due at 500 and the second at 1000, counted from the
    // twin before and not from its own save at 100.
    app.wait(399ms);
    EXPECT_EQ(app.document("a_backup"), std::nullopt);
    app.wait(1ms);
    // The twin gets the text of its own save, although the document already says "second".
    EXPECT_EQ(app.document("a_backup"), "first");
    app.wait(499ms);
    EXPECT_EQ(app.document("a_backup"), "first");
    app.wait(1ms);
    EXPECT_EQ(app.document("a_backup"), "second");
    app.wait(5s);
    // A key that ends in "_backup" is itself no reason for another twin.
    EXPECT_EQ(app.document("b_backup_backup"), std::nullopt);
}

TEST_F(StorageTest, TheEndOfTheRunWritesTheTwinsThatWaitAndEachLaterOneAtOnce) {
    storage.saveData("a", "first");
    storage.saveData("b", "second");
    storage.saveData("a", "third");
    // Waiting twins are written within this call, with no time passing. Of the two texts for "a"
    // the later one must end up in the file.
    app.platform().events.send(SystemEvent::Exit);
    EXPECT_EQ(app.document("a_backup"), "third");
    EXPECT_EQ(app.document("b_backup"), "second");
    // Whatever saves on the way out, after the storage has heard of it.
    storage.saveData("c", "fourth");
    EXPECT_EQ(app.document("c_backup"), "fourth");
}

TEST_F(StorageTest, RepeatedSavesDoNotLengthenTheQueue) {
    for (int turn = 1; turn <= 100; ++turn) {
        storage.saveData("page", turn);
        storage.saveData("vars", turn);
    }
    // At half a second each, 200 twins would take 100 seconds. 1.5 seconds have room for three, so
    // a key that already waits must take the newer text instead of another place.
    app.wait(1500ms);
    EXPECT_EQ(app.document("vars_backup"), "100");
    EXPECT_EQ(app.document("page_backup"), "100");
}

TEST_F(StorageTest, AFailedSaveSaysSoAndKeepsTheOldText) {
    storage.saveData("key", "old");
    // A save needs both operations, and a failure of either must leave the old text whole.
    for (const auto operation : {FileOperation::Write, FileOperation::Rename}) {
        failOn(operation);
        EXPECT_FALSE(storage.saveData("key", "new"));
        EXPECT_FALSE(storage.saveJson("key", 1));
        EXPECT_EQ(storage.loadData("key"), "old");
    }
}

TEST_F(StorageTest, TellsOfAFailedSaveOnceUntilASaveSucceeds) {
    int told = 0;
    storage.onSaveFailure([&] { ++told; });
    failOn(FileOperation::Write);
    storage.saveData("page", 2);
    storage.saveJson("vars", 1);
    storage.saveData("page", 3);
    // Three failures in a row, across two keys and both ways of saving, make one spell and are
    // told once.
    EXPECT_EQ(told, 1);

    app.platform().files.setGate({});
    // This success ends the spell, so the next failure may be told again.
    EXPECT_TRUE(storage.saveData("page", 4));
    EXPECT_FALSE(storage.saveData("../outside", 1));
    EXPECT_EQ(told, 1) << "A refused key is no failure of the disk.";
    failOn(FileOperation::Rename);
    storage.saveData("page", 5);
    EXPECT_EQ(told, 2);

    app.platform().files.setGate({});
    storage.saveData("page", 6);
    failOn(FileOperation::Write);
    {
        // While this object lives, a failure is left to the caller to tell. It still opens the
        // spell, so the failure of page 8 after the scope stays quiet too.
        const Storage::FailureToldByCaller toldByCaller(storage);
        storage.saveData("page", 7);
    }
    storage.saveData("page", 8);
    EXPECT_EQ(told, 2) << "A caller that tells of its failure has told of the spell.";

    // The launch is counted before anyone listens.
    Storage atStart(app.platform().files, app.platform().timers, app->lua, app->settings);
    int toldAtStart = 0;
    atStart.onSaveFailure([&] { ++toldAtStart; });
    EXPECT_EQ(toldAtStart, 1);
}

TEST_F(StorageTest, RefusesKeysThatAreNoFileNames) {
    const auto before = app.platform().files.list(Directory::Documents);
    for (const char* key : {"../outside", "a/b", "..", "", "line\nbreak"}) {
        EXPECT_FALSE(storage.saveData(key, "text")) << key;
        EXPECT_EQ(storage.loadData(key), std::nullopt) << key;
    }
    // Long enough for a twin of a refused key to appear in the listing, had one been queued.
    app.wait(5s);
    EXPECT_EQ(app.platform().files.list(Directory::Documents), before);
    // The listing covers the documents directory alone, so the place that "../outside" points to
    // is checked apart.
    EXPECT_FALSE(exists(app.directories().documents.parent_path() / "outside"));
}

// Each row gives a document, its twin and what the three kinds of read make of them. What counts
// as damage depends on the read: for text an empty or missing file, for JSON also one that does
// not parse, for a number also one that holds none. Thus "[1," is returned as it is by a text
// read, while the other two take 2 from the twin.
TEST_F(StorageTest, RestoresFromTheTwinOnlyWhatIsDamagedAndWritesItBack) {
    using Text = std::optional<std::string>;
    // Restored means that the twin was good and its text was returned; TwinDamaged that it was no
    // better than the document.
    enum class Report { None, Restored, TwinDamaged };
    struct Read {
        Value answer;
        Report report;
    };
    const struct {
        std::string key;
        Text file, twin;
        Read text, json, number;
    } cases[] = {
        {"sound", "1", "2", {"1", Report::None}, {1, Report::None}, {1, Report::None}},
        {"absent", {}, {}, {{}, Report::None}, {false, Report::None}, {{}, Report::None}},
        {"missing", {}, "2", {"2", Report::Restored}, {2, Report::Restored}, {2, Report::Restored}},
        {"empty", "", "2", {"2", Report::Restored}, {2, Report::Restored}, {2, Report::Restored}},
        {"cut", "[1,", "2", {"[1,", Report::None}, {2, Report::Restored}, {2, Report::Restored}},
        {"null", "null", "2", {"null", Report::None}, {{}, Report::None}, {2, Report::Restored}},
        {"hex", "0x10", "2", {"0x10", Report::None}, {2, Report::Restored}, {2, Report::Restored}},
        {"alone", "", {}, {"", Report::None}, {{}, Report::None}, {{}, Report::None}},
        {"both", "", "", {"", Report::TwinDamaged}, {{}, Report::TwinDamaged}, {{}, Report::TwinDamaged}},
        {"bothCut",
         "",
         "[1,",
         {"[1,", Report::Restored},
         {{}, Report::TwinDamaged},
         {{}, Report::TwinDamaged}},
        {"story7cover", "", "2", {"", Report::None}, {{}, Report::None}, {{}, Report::None}},
        {"garbled",
         "\x01\xff",
         "4",
         {"\x01\xff", Report::None},
         {4, Report::Restored},
         {4, Report::Restored}},
    };
    Report report{};
    storage.onDamage(
        [&](const Damage& damage) { report = damage.twinDamaged ? Report::TwinDamaged : Report::Restored; });
    for (const auto& c : cases) {
        const auto read = [&](const char* kind, const Read& expected, const auto& load) {
            SCOPED_TRACE(c.key + " by " + kind);
            // An earlier read may have written the twin's text back, so every read starts again
            // from the files of its row.
            app.platform().files.remove(Directory::Documents, c.key);
            if (c.file) app.writeDocument(c.key, *c.file);
            if (c.twin) app.writeDocument(c.key + "_backup", *c.twin);
            EXPECT_EQ(load(), expected.answer);
            // Takes the report and clears it, so that a read which reports nothing cannot pass on
            // the last one's.
            EXPECT_EQ(std::exchange(report, Report::None), expected.report);
            // Only a restored document changes, to the text of its twin. In the other outcomes the
            // damaged text stays as it was, and the twin is never touched.
            EXPECT_EQ(app.document(c.key), expected.report == Report::Restored ? c.twin : c.file);
            EXPECT_EQ(app.document(c.key + "_backup"), c.twin);
        };
        read("text", c.text, [&] { return Value(storage.loadData(c.key)); });
        read("JSON", c.json, [&] { return storage.loadJson(c.key); });
        read("number", c.number, [&] { return Value(storage.loadNumber(c.key)); });
    }
}

TEST_F(StorageTest, ADeletedKeyStaysDeletedAndTheQueueGoesOn) {
    storage.saveData("slot", "one");
    app.wait(500ms);
    storage.saveData("slot", "two");
    storage.saveData("other", "kept");
    storage.saveData("slot", "three");

    // Twins for "slot" still wait on both sides of the one for "other". The deletion has to drop
    // them, or a later one would bring back slot_backup and the next load would restore the key
    // from it.
    EXPECT_TRUE(storage.deleteFileAndBackup("slot"));
    app.wait(5s);
    EXPECT_EQ(storage.loadData("slot"), std::nullopt);
    EXPECT_EQ(app.document("other_backup"), "kept");

    failOn(FileOperation::Remove);
    EXPECT_FALSE(storage.deleteFileAndBackup("other"));
}

TEST_F(StorageTest, CopiesOnlyWhatItMay) {
    const auto copy = [&](const char* source, Overwrite overwrite) {
        return storage.copyFile(source, Directory::Temporary, "target", Directory::Documents, overwrite);
    };
    storage.saveTemporaryData("a", "A");
    storage.saveTemporaryData("b", "B");

    EXPECT_EQ(copy("absent", Overwrite::Yes), CopyResult::NoSource);
    EXPECT_EQ(copy("a", Overwrite::No), CopyResult::Copied);
    EXPECT_EQ(copy("b", Overwrite::No), CopyResult::TargetExists);
    EXPECT_EQ(app.document("target"), "A");
    EXPECT_EQ(copy("b", Overwrite::Yes), CopyResult::Copied);
    failOn(FileOperation::Write);
    EXPECT_EQ(copy("a", Overwrite::Yes), CopyResult::Failed);
    // The failed copy leaves the target with its earlier text.
    EXPECT_EQ(app.document("target"), "B");
}

TEST_F(StorageTest, HealsNumberKeysOnlyInTheConfiguredBooksVariables) {
    const std::string healed = storyNameOf(app->settings.healedVariablesBook);
    std::vector<Value> underNumberKey;
    for (const auto& key :
         {healed + "vars", healed + "globalVars", healed + "timers", std::string("story7vars")}) {
        // JSON has text keys only, so "3" is not found under the number 3. For vars and globalVars
        // of the configured book the load turns it into a number; its timers and the vars of
        // another book keep the text key, and the lookup gives nothing.
        storage.saveData(key, R"({"bag": {"3": "rope"}})");
        underNumberKey.push_back(storage.loadJson(key)["bag"][3]);
    }
    EXPECT_THAT(underNumberKey, ElementsAre(Value("rope"), Value("rope"), Value(), Value()));
}

TEST_F(StorageTest, TheTesterSwitchFailsAboutHalfTheJsonReads) {
    storage.saveJson("key", 1);
    const auto failuresIn400Reads = [&] {
        int failures = 0;
        // The key holds 1, so an answer of false can only be a failed read.
        for (int read = 0; read < 400; ++read) failures += storage.loadJson("key") == Value(false);
        return failures;
    };
    EXPECT_EQ(failuresIn400Reads(), 0);
    app->profile.randomJSON.set(true);
    // Accepts 124 to 284 failures. With independent reads the count strays by about 10, so chance
    // alone will hardly fail this.
    EXPECT_NEAR(failuresIn400Reads(), 204, 80);
}

TEST(DamageNotice, DamageFoundAtStartIsToldInTheReadersLanguage) {
    TestCore app({.platform = {.bundle = shippedBundle()},
                  .documents = {
                      {"profile", "{\"langua"},
                      {"profile_backup", R"({"userIdGen3": "reader", "savesCount": 5, "language": "en"})"}}});
    // The restored record has an id, so this does not pass for a first launch.
    EXPECT_FALSE(app->run.FIRSTLAUNCH);
    EXPECT_TRUE(app.waitFor("The save in the file profile is damaged. Loading its backup."));
    app.answerDialog("OK");
    EXPECT_FALSE(app->dialogs.activeMessage());
}

TEST(DamageNotice, AFailedSaveIsToldInTheReadersLanguage) {
    TestCore app({.platform = {.bundle = shippedBundle(), .system = {.preferredLanguage = "en"}}});
    // Set after the core has started, so the save below is the first to fail.
    app.platform().files.setGate(
        [](FileOperation operation, auto) { return operation != FileOperation::Write; });
    app->storage.saveData("page", 2);
    EXPECT_TRUE(
        app.waitFor("Your progress could not be saved on this device. Check that there is free space."));
}

TEST(DamageNotice, ADamagedTwinOffersTheGroupAndTheMenu) {
    TestCore app({.platform = {.bundle = shippedBundle(), .system = {.preferredLanguage = "en"}},
                  .documents = {{"vars", ""}, {"vars_backup", ""}}});
    for (const char* way : {"Tell the developers", "Go to the menu"}) {
        // Neither file can mend the other, so the second turn meets the same damage. The first
        // dialog is closed with OK, then the one about the twin offers the two ways out.
        app->storage.loadData("vars");
        app.answerDialog("OK");
        EXPECT_TRUE(app.waitFor("The backup of vars is damaged."));
        app.answerDialog(way);
        EXPECT_FALSE(app->dialogs.activeMessage());
    }
    // One way was taken in each turn, so each has left exactly one trace.
    EXPECT_THAT(app.openedUrls(), ElementsAre(app->settings.groupLink));
    EXPECT_EQ(app.host.mainMenuShown, 1);
}

}  // namespace
}  // namespace moon::test
