#include <gtest/gtest.h>

#include <fstream>

#include "core/storage.h"
#include "shell/start/shipped_content.h"
#include "shell/start/startup.h"
#include "support/app/test_app.h"
#include "support/core/test_core.h"

namespace moon::test {
namespace {

constexpr std::string_view kTwoPages =
    R"([{"id": 1, "text": "Начало пути.", "answers": [{"id": 2, "text": "Вперёд"}]},
                                          {"id": 2, "text": "Середина пути.", "answers": [{"id": 1, "text": "Домой"}]}])";

TEST(Startup, AFirstLaunchIsCoveredUntilTheBookOpens) {
    AppSetup setup = singleBook(kTwoPages);
    setup.startTime = 0ms;
    TestApp app(setup);
    EXPECT_TRUE(app.shows("Первый запуск"));
    app.wait(300ms);
    EXPECT_TRUE(app.shows("10% загрузка"));
    app.wait(500ms);
    EXPECT_FALSE(app.shows("Первый запуск") || app.shows("загрузка"));
    EXPECT_TRUE(app.shows("Начало пути."));
    EXPECT_TRUE(app.shows("v.504s"));
    EXPECT_EQ(app.m().storage.loadJson("profile")["currentPage"], Value(1))
        << "copied into the stored profile";

    const int seed = app.m().startup.onceFixedRandomSeed();
    app.restart();
    EXPECT_FALSE(app.shows("Первый запуск"));
    EXPECT_EQ(app.m().startup.onceFixedRandomSeed(), seed);
}

TEST(Startup, CopiesTheShippedContentOnceForEachVersion) {
    TestApp app(shippedBook());
    Storage* storage = &app.m().storage;
    const std::string list = storage->loadDataFromVault("contentList").value();
    const std::string copy = list.substr(0, list.find(".txt"));
    ASSERT_TRUE(storage->doesFileExist(copy));

    storage->deleteFile(copy);
    app.restart();
    storage = &app.m().storage;
    EXPECT_FALSE(storage->doesFileExist(copy));

    storage->saveData("sv_version", 503);
    app.restart();
    EXPECT_TRUE(app.m().storage.doesFileExist(copy));
}

TEST(Startup, ACopyBearsTheListedNameWithoutItsEndingAndAFileThatIsMissingIsSkipped) {
    TestCore core({.vault = {{"contentList", "  a.png.txt \r\nlost.mp3.txt\n\nb.mp3.txt"}}});
    const auto shipped = core.directories().bundle / "super_vault";
    std::filesystem::create_directories(shipped);
    std::ofstream(shipped / "a.png.txt") << "A";
    std::ofstream(shipped / "b.mp3.txt") << "B";

    copyShippedContent(core->storage);
    EXPECT_EQ(core.document("a.png"), "A");
    EXPECT_EQ(core.document("b.mp3"), "B");
    EXPECT_FALSE(core.document("lost.mp3"));
    EXPECT_EQ(core->storage.loadNumber("sv_version"), CURRENT_VERSION);
}

TEST(Startup, ANotificationOpensItsBookInTheMultiBookEditionOnly) {
    for (AppSetup setup : {singleBook(kTwoPages), library()}) {
        setup.vault["story77"] = R"([{"id": 1, "text": "Книга из уведомления.", "answers": []}])";
        setup.notifiedBook = 77;
        TestApp app(setup);
        EXPECT_EQ(app.shows("Книга из уведомления."), !setup.edition.SINGLE_BOOK_MODE);
    }
}

TEST(Startup, CountsTheTimeInEveryRunOfTheMultiBookEdition) {
    AppSetup setup = library();
    setup.documents["totalTimeInApp"] = "100";
    TestApp app(setup);
    app.wait(10s);
    EXPECT_EQ(app.m().storage.loadNumber("totalTimeInApp"), 111);
}

}  // namespace
}  // namespace moon::test
