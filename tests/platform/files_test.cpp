/*
 * Runs the file store against a real temporary directory tree and checks both what it returns and
 * what stays on disk. The fixture hands the store three directories; tests go through the store,
 * then look at the same places with the standard library. Writes are made to fail through a gate,
 * which is asked before an operation and can refuse it. Steps that end their process run in the
 * child of a death test, so the parent can inspect what the child left.
 */
#include "platform/files.h"

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "support/temp_dir.h"

namespace moon::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using enum Directory;

class FilesTest : public testing::Test {
protected:
    // Counts the direct entries of the directory, scratch files included, which list() leaves out.
    std::ptrdiff_t filesOnDisk() const {
        return std::distance(std::filesystem::directory_iterator(paths.documents), {});
    }

    TempDir dir;
    // Members are built from top to bottom, so `dir` must come before `paths` and `paths` before
    // `files`. Documents and temporary are siblings, which gives "../temporary/victim" a real
    // target.
    DirectoryPaths paths{dir.path() / "bundle", dir.path() / "data/documents", dir.path() / "data/temporary"};
    Files files{paths};
};

TEST_F(FilesTest, KeepsBytesAsTheyAre) {
    // The explicit length keeps the four bytes after the "a", which a plain C string would lose at
    // the zero.
    const std::string bytes("a\0\r\n\xff", 5);
    const std::string longestName(255, 'n');
    ASSERT_TRUE(files.write(Documents, "ключ 1", bytes));
    ASSERT_TRUE(files.write(Documents, longestName, ""));
    ASSERT_TRUE(files.copy(Documents, "ключ 1", Temporary, "copy"));

    EXPECT_EQ(files.read(Temporary, "copy"), bytes);
    EXPECT_EQ(files.read(Documents, longestName), "");
    // The order is by bytes and not by time of writing: "n" sorts before the first byte of a
    // Cyrillic letter.
    EXPECT_THAT(files.list(Documents), ElementsAre(longestName, "ключ 1"));
    EXPECT_TRUE(files.remove(Temporary, "copy"));
    // Removing a file that is already gone counts as success.
    EXPECT_TRUE(files.remove(Temporary, "copy"));
    EXPECT_EQ(files.read(Temporary, "copy"), std::nullopt);
    EXPECT_FALSE(files.copy(Temporary, "copy", Documents, "other"));
}

TEST_F(FilesTest, RefusesNamesThatLeaveTheirDirectory) {
    ASSERT_TRUE(files.write(Temporary, "victim", "safe"));
    // The victim exists, so a name that got through would really read or replace it. The last name
    // has 256 bytes, one more than the longest accepted.
    for (const std::string& name : std::initializer_list<std::string>{
             "", ".", "..", "../temporary/victim", "../data/temporary/victim", paths.temporary / "victim",
             "a\\b", "a\nb", std::string("a\0b", 3), std::string(256, 'n')}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(files.pathOf(Documents, name) || files.pathOf(Bundle, name));
        EXPECT_FALSE(files.read(Documents, name) || files.write(Documents, name, "x") ||
                     files.remove(Documents, name));
    }
    EXPECT_EQ(files.read(Temporary, "victim"), "safe");
}

TEST_F(FilesTest, TheBundleHasFoldersAndIsReadOnly) {
    std::filesystem::create_directories(paths.bundle / "vault");
    std::ofstream(paths.bundle / "vault/best.json") << "{}";

    EXPECT_EQ(files.read(Bundle, "vault/best.json"), "{}");
    EXPECT_THAT(files.list(Bundle, "vault"), ElementsAre("best.json"));
    EXPECT_FALSE(files.read(Bundle, "vault") || files.exists(Bundle, "vault"));
    EXPECT_FALSE(files.write(Bundle, "new", "x") || files.remove(Bundle, "vault/best.json"));
}

TEST_F(FilesTest, AFailedWriteLeavesTheOldContentAndNothingElse) {
    ASSERT_TRUE(files.write(Documents, "key", "old"));
    // Refuses one step at a time: first the writing of the new bytes, then the rename that would
    // put them in place.
    for (const FileOperation failing : {FileOperation::Write, FileOperation::Rename}) {
        files.setGate([failing](FileOperation operation, std::string_view) { return operation != failing; });
        EXPECT_FALSE(files.write(Documents, "key", "new"));
    }
    files.setGate({});

    const auto writeToAFullDisk = [&] {
        // The new content has six bytes and the limit is two. With SIGXFSZ ignored, the system
        // reports an error instead of killing the process.
        const rlimit twoBytes{2, 2};
        std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &twoBytes);
        // The exit code carries the result: a refused write gives false, which is 0. The limit and
        // the ignored signal end with the child.
        std::_Exit(files.write(Documents, "key", "longer"));
    };
    EXPECT_EXIT(writeToAFullDisk(), testing::ExitedWithCode(false), "");
    EXPECT_EQ(files.read(Documents, "key"), "old");
    EXPECT_EQ(filesOnDisk(), 1);
}

TEST_F(FilesTest, WhatAKilledRunLeftIsNeverListedAndGoesAtTheNextStart) {
    // Ends the process when the new bytes are in the scratch file but "key" does not exist yet.
    files.setGate([](FileOperation operation, std::string_view) {
        if (operation == FileOperation::Rename) std::_Exit(0);
        return true;
    });
    EXPECT_EXIT(std::ignore = files.write(Documents, "key", "new"), testing::ExitedWithCode(0), "");
    ASSERT_EQ(filesOnDisk(), 1);
    EXPECT_THAT(files.list(Documents), IsEmpty());

    // Building a store clears away scratch files whose writer no longer runs.
    const Files nextRun(paths);
    EXPECT_EQ(filesOnDisk(), 0);
}

TEST_F(FilesTest, AWriteNeverFollowsALinkPlantedAsItsScratchFile) {
    namespace fs = std::filesystem;
    const fs::path outside = dir.path() / "outside";
    const fs::path victim = dir.path() / "victim";
    std::ofstream(victim) << "safe";
    for (const auto& [folder, directory] :
         {std::pair(paths.documents, Documents), {paths.temporary, Temporary}}) {
        for (const fs::path& target : {outside, victim}) {
            SCOPED_TRACE(folder / target.filename());
            // The link sits at the very name the write will use for its scratch file. Following it
            // would create `outside` or overwrite `victim`. The name must be free again after each
            // write, or the next create_symlink would throw.
            fs::create_symlink(target, folder / (".partial-" + std::to_string(getpid())));
            EXPECT_TRUE(files.write(directory, "key", "written"));
            EXPECT_EQ(files.read(directory, "key"), "written");
        }
    }
    // symlink_status does not follow links, so even a dangling link at this place would be
    // noticed.
    EXPECT_FALSE(fs::exists(fs::symlink_status(outside)));
    EXPECT_EQ(Files({.bundle = dir.path()}).read(Bundle, "victim"), "safe");
}

TEST_F(FilesTest, TheStartLeavesTheScratchFileOfAnotherRunningCopy) {
    // The first process is always alive; no process has the largest number.
    const auto leave = [&](const std::string& writer) {
        std::ofstream file(paths.documents / (".partial-" + writer));
    };
    // With the file for this process's own number, four are laid out. The ones for a dead process,
    // for no number and for this process go, and "1" stays.
    for (const char* writer : {"1", "2147483647", "x"}) leave(writer);
    leave(std::to_string(getpid()));

    const Files nextRun(paths);
    EXPECT_EQ(filesOnDisk(), 1);
    EXPECT_TRUE(std::filesystem::exists(paths.documents / ".partial-1"));
}

}  // namespace
}  // namespace moon::test
