/*
 * Checks what saving leaves in the document files, where a long book or history is cut into parts
 * and files have twins ending in "_backup". Tests change the book in memory, save it at once with
 * Save::Hard or let the timer do it, and compare with stored(), which reads the files again. The
 * gate on file operations lets a test watch them or, by returning false, refuse them. It captures
 * locals by reference, so it is replaced by an empty one before those go out of scope.
 */
#include <gmock/gmock.h>

#include <set>

#include "script/json.h"
#include "script/utf8.h"
#include "support/engine/test_engine.h"

namespace moon::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Saving : public testing::Test {
protected:
    /// The files whose names begin with the stem, twins aside.
    std::vector<std::string> files(std::string_view stem) const {
        std::vector<std::string> names = app.platform().files.list(Directory::Documents);
        std::erase_if(names, [&](const std::string& name) {
            return !name.starts_with(stem) || name.ends_with("_backup");
        });
        return names;
    }

    // Gives the names of the files the action writes, in order and with repeats. Reads and renames
    // pass unrecorded.
    std::vector<std::string> writtenBy(const Callback& action) {
        std::vector<std::string> written;
        app.platform().files.setGate([&](FileOperation operation, std::string_view name) {
            if (operation == FileOperation::Write) written.emplace_back(name);
            return true;
        });
        action();
        app.platform().files.setGate({});
        return written;
    }

    void saveBook(int pages) {
        app.setPages(chainOfPages(pages));
        app->stories.saveStory(Save::Hard);
    }

    Pages stored() const { return app->bookFiles.readStored(TestEngine::kBook); }

    // Saves without marking a part, so the save has to find the change by itself.
    void edit(PageId page, std::string_view text) {
        app->book.page(page).setText(text);
        app->stories.saveStory();
    }

    void setHistory(int entries) {
        app->history.clear();
        for (int entry = 1; entry <= entries; ++entry) app->history.push(entry);
    }

    TestEngine app;
};

TEST_F(Saving, ABookCrossesThePartSizeInBothDirections) {
    // Up to 500 pages stay in the single file. Beyond that there is one part more than there are
    // full 500s: 501 gives 2, 1000 gives 3 and 1501 gives 4. The order matters, as each save
    // starts from the files of the one before, and a shrinking book has to remove the parts it no
    // longer needs.
    const std::pair<int, std::size_t> partsByPages[] = {{500, 0},  {501, 2}, {1000, 3},
                                                        {1501, 4}, {999, 2}, {3, 0}};
    for (const auto& [pages, parts] : partsByPages) {
        SCOPED_TRACE(pages);
        saveBook(pages);
        app.wait(10s);
        app.restart();
        EXPECT_EQ(files("story1001_part").size(), parts);
        EXPECT_TRUE(json::encode(stored().table()) == chainOfPages(pages));
        EXPECT_EQ(app->bookFiles.storedLength(TestEngine::kBook), utf8::length(chainOfPages(pages)));
    }
}

TEST_F(Saving, AHistoryCrossesThePartSizeInBothDirections) {
    const std::pair<int, std::size_t> filesByEntries[] = {{500, 1}, {501, 2}, {1500, 4}, {700, 2}, {0, 1}};
    for (const auto& [entries, count] : filesByEntries) {
        SCOPED_TRACE(entries);
        setHistory(entries);
        // Taken before the restart, after which the history comes from the files.
        const std::string expected = json::encode(app->history.pagesStack());
        app->progress.savePagesStack();
        app.wait(10s);
        app.restart();
        EXPECT_EQ(files("story1001pagesStack").size(), count);
        EXPECT_EQ(json::encode(app->history.pagesStack()), expected);
    }
}

TEST_F(Saving, OnlyThePartsThatChangedAreWrittenWhoeverChangedThem) {
    saveBook(1600);
    // Calling the timer check directly writes a due save without waiting for the clock.
    const auto save = [&] {
        app->stories.saveStory();
        app->stories.checkSaveTimers();
    };
    EXPECT_THAT(writtenBy(save), IsEmpty());
    // Page 500 is the last of the first part and page 501 the first of the second, so the two
    // edits test the border from both sides.
    app->book.page(500).setText("правка");
    EXPECT_THAT(writtenBy(save), ElementsAre("story1001_part1"));
    app->sandbox.runDeployLua("pages[501].answers[1].text = 'из скрипта'");
    EXPECT_THAT(writtenBy(save), ElementsAre("story1001_part2"));
    EXPECT_EQ(stored().page(501).answer(1).text(), "из скрипта");

    setHistory(1200);
    app->progress.savePagesStack();
    app->sandbox.runDeployLua("history[600] = 7");
    // Entry 600 lies in the second part, so the first and third stay untouched, while the file
    // beside them is written again.
    EXPECT_THAT(writtenBy([&] { app->progress.savePagesStack(); }),
                ElementsAre("story1001pagesStack_part2", "story1001assocPagesStack"));
}

TEST_F(Saving, AMarkedEditTouchesOnlyItsPartUntilAPendingSaveLeavesWithTheBook) {
    saveBook(1600);
    std::set<std::string> touched;
    app.platform().files.setGate([&](FileOperation operation, std::string_view name) {
        const bool isPart = name.find("_part") != name.npos && !name.ends_with("_backup");
        // Reads count too: with the page marked, the other parts need not even be read for
        // comparison.
        if (isPart && (operation == FileOperation::Read || operation == FileOperation::Write))
            touched.emplace(name);
        return true;
    });
    app->book.page(700).setText("правка");
    app->book.whatPartShouldISave.mark(700);
    app->stories.saveStory();
    app.wait(1min);
    EXPECT_THAT(touched, ElementsAre("story1001_part2"));
    app.platform().files.setGate({});

    // A script marks nothing, so what it changed goes with a save that is pending as the book goes.
    app->sandbox.runDeployLua("pages[1200].text = 'из скрипта'");
    app->book.page(3).setText("ещё правка");
    app->book.whatPartShouldISave.mark(3);
    app->stories.saveStory();
    // A save is pending here, and leaving the book writes it at once. It covers the marked page 3
    // and also page 1200, which a script changed without a mark.
    app->stories.openBook(5);
    EXPECT_EQ(stored().page(700).text(), "правка");
    EXPECT_EQ(stored().page(3).text(), "ещё правка");
    EXPECT_EQ(stored().page(1200).text(), "из скрипта");
}

TEST_F(Saving, AScriptsChangeBesideAMarkedEditIsComparedWhenTheBookIsLeft) {
    saveBook(1600);
    app->sandbox.runDeployLua("pages[1200].text = 'из скрипта'");
    app->book.page(700).setText("правка");
    app->book.whatPartShouldISave.mark(700);
    app->stories.saveStory();
    app.wait(1min);
    // The timed save has been made and none is pending, so the script's change to page 1200 can
    // reach the files only through the comparison made on leaving.
    ASSERT_EQ(stored().page(700).text(), "правка");
    app->stories.openBook(5);
    EXPECT_EQ(stored().page(1200).text(), "из скрипта");
}

TEST_F(Saving, WritesAtMostOnceAMinute) {
    app.setPages(chainOfPages(3));
    edit(1, "первая");
    app.wait(10s);
    edit(1, "вторая");
    app.wait(20s);
    edit(1, "третья");
    // The first edit was written at once and starts the minute: 10 s, 20 s and 30 s less 1 ms end
    // just short of it. The second text is never written, as the third replaces it in time.
    app.wait(30s - 1ms);
    EXPECT_EQ(stored().page(1).text(), "первая");
    app.wait(1ms);
    EXPECT_EQ(stored().page(1).text(), "третья");
}

TEST_F(Saving, APendingSaveIsWrittenAtSuspendAndBeforeAnotherBook) {
    saveBook(3);
    edit(1, "перед сном");
    app.suspend();
    EXPECT_EQ(stored().page(1).text(), "перед сном");

    edit(1, "перед другой книгой");
    app->stories.openBook(5);
    // The new pages belong to book 5 and are never saved. They must neither reach the files of the
    // book just left nor create one of their own.
    app.setPages(chainOfPages(7));
    app.wait(61s);
    EXPECT_EQ(stored().page(1).text(), "перед другой книгой");
    EXPECT_EQ(stored().count(), 3);
    EXPECT_EQ(app.document("story5"), std::nullopt);
}

TEST_F(Saving, APreviewIsNeverSavedOrUploaded) {
    saveBook(3);
    app.becomeAuthor();
    app->stories.loadPreview(app.json(R"({"id": 1, "text": "анонс"})"));
    app->stories.saveStory(Save::Hard);
    app->stories.markChanged();
    app->stories.checkSaveTimers();
    std::optional<UploadResult> result;
    // The outcome comes within the call, so result can be checked without a wait.
    app->stories.saveStoryToServer([&](UploadResult outcome) { result = outcome; });
    EXPECT_EQ(stored().count(), 3);
    EXPECT_EQ(result, UploadResult::GaveUp);
    EXPECT_THAT(app.above.uploads, IsEmpty());
}

TEST_F(Saving, AnUploadThatCannotBeMadeFreesTheLockThatItsCallerTook) {
    saveBook(3);
    app.becomeAuthor();
    app->book.canEdit = false;
    const BusyHold hold = app.above.isntLocked();
    ASSERT_TRUE(hold);
    std::optional<UploadResult> result;
    app->stories.saveStoryToServer([&](UploadResult outcome) { result = outcome; }, hold);
    // The hold is still in scope here, so the lock was freed by the upload that gave up and not by
    // the hold's own end.
    EXPECT_FALSE(app.above.locked);
    EXPECT_EQ(result, std::nullopt) << "its caller goes on as when nothing is written";
    EXPECT_THAT(app.above.uploads, IsEmpty());
}

TEST_F(Saving, AFailedWriteIsReportedAndTriedAgain) {
    saveBook(600);
    app.becomeAuthor();
    edit(550, "правка");
    app.platform().files.setGate(
        [](FileOperation operation, std::string_view) { return operation != FileOperation::Write; });
    app->stories.checkSaveTimers();
    EXPECT_TRUE(app.waitFor("Не удалось сохранить квест"));

    app.platform().files.setGate({});
    // No new edit is made: the failed save stays due, and the next check writes it.
    app->stories.checkSaveTimers();
    EXPECT_EQ(stored().page(550).text(), "правка");
}

TEST_F(Saving, APartIsReadFromItsTwinAndWithoutEitherTheBookIsUnreadable) {
    saveBook(1100);
    app.wait(10s);
    // The first part is missing and the second is not valid JSON. Both are read from their twins,
    // so all 1100 pages are found.
    ASSERT_TRUE(app.core().storage.deleteFile("story1001_part1"));
    app.writeDocument("story1001_part2", "[{");
    EXPECT_EQ(stored().count(), 1100);
    EXPECT_EQ(app.document("story1001_part2"), app.document("story1001_part2_backup")) << "mended for good";

    // With part and twin both unreadable the whole book counts as unreadable, and no shortened
    // book is given.
    app.writeDocument("story1001_part2", "[{");
    app.writeDocument("story1001_part2_backup", "");
    EXPECT_FALSE(stored());
    ASSERT_TRUE(app.core().storage.deleteFileAndBackup("story1001_part2"));
    app->stories.loadStoryFromHard();
    EXPECT_FALSE(app->book.isOpen());
    EXPECT_EQ(app.above.count("showMainMenu"), 1);
}

/// Either the Nth file operation of a save fails alone, or all later ones fail too, as in a crash.
TEST_F(Saving, NoFailingFileOperationLosesAPage) {
    struct Change {
        int before;
        int after;
        Save kind;
    };
    const Change changes[] = {{400, 1001, Save::Timed},
                              {999, 1501, Save::Timed},
                              {1501, 600, Save::Hard},
                              {1001, 400, Save::Hard},
                              {1200, 500, Save::Timed}};
    for (const auto& [before, after, kind] : changes) {
        for (const bool crash : {false, true}) {
            // Each round counts the operations that its save really makes, and the loop ends once
            // failing passes that count: a save of 12 operations gets 12 rounds. The starting
            // value of 1 only lets the first round begin.
            for (int failing = 1, operations = 1; failing <= operations; ++failing) {
                SCOPED_TRACE(testing::Message() << before << " to " << after << ", operation " << failing);
                // Runs with the gate open, so each round starts from a complete old book.
                saveBook(before);
                app.setPages(chainOfPages(after));
                operations = 0;
                bool wroteWhole = false;
                app.platform().files.setGate([&](FileOperation operation, std::string_view name) {
                    ++operations;
                    // With failing at 3, a crash lets operations 1 and 2 through and refuses the
                    // rest, while a single failure refuses the third alone.
                    const bool allowed = crash ? operations < failing : operations != failing;
                    // An allowed rename to this name is what puts a new single file in place.
                    wroteWhole |= allowed && operation == FileOperation::Rename && name == "story1001";
                    return allowed;
                });
                app->stories.saveStory(kind);
                app->stories.checkSaveTimers();
                app.platform().files.setGate({});

                const Pages pages = stored();
                // A reader has to find the whole old book or the whole new one, never a mixture.
                ASSERT_THAT(pages.count(), testing::AnyOf(before, after));
                // The smallest book here has 400 pages, so these ids exist whichever of the two is
                // found.
                for (const PageId id : {1, 400, pages.count()}) EXPECT_EQ(pages.page(id).id(), id);
                // Once the new book stands in the single file, it is what a reader finds.
                if (wroteWhole && app.document("story1001") == chainOfPages(after)) {
                    EXPECT_EQ(pages.count(), after);
                }
            }
        }
    }
}

TEST_F(Saving, AnAuthorIsRemindedToUpload) {
    saveBook(3);
    app.becomeAuthor();
    app.wait(901s);
    edit(1, "раз");
    app.answerAlert("Отмена");
    edit(1, "два");
    // Declining puts the reminder off, so the next save does not ask again.
    EXPECT_EQ(app.alert(), nullptr);

    app.wait(901s);
    edit(1, "три");
    // This edit is made while the question is already on show, and it still has to be part of what
    // is saved.
    edit(1, "четыре");
    app.answerAlert("Сохранить");
    ASSERT_EQ(app.above.uploads.size(), 1u);
    EXPECT_EQ(stored().page(1).text(), "четыре");
    EXPECT_TRUE(app.above.locked);
    // The lock is held until the server's answer arrives, which the test gives by calling the
    // stored callback.
    app.above.uploads[0](UploadResult::Saved);
    EXPECT_FALSE(app.above.locked);
}

}  // namespace
}  // namespace moon::test
