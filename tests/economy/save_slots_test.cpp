/*
 * Plays the windows where a reader saves and loads progress, from the menu down to the files.
 * Slots are prepared as documents, the test chooses and confirms in the windows, and then the list
 * of files, the balance and the book's variables are compared. A gate on the file system makes
 * chosen operations fail, to show that a failure costs nothing and loses nothing. Names and
 * numbers follow the rules of the slot functions: the file is the book's prefix, a number and the
 * name, and a higher number is newer.
 */
#include "economy/slots/save_slots.h"

#include <gtest/gtest.h>

#include "core/storage.h"
#include "economy/market.h"
#include "engine/history.h"
#include "engine/sandbox/sandbox.h"
#include "shell/menus/menu_driver.h"

namespace moon::test {
namespace {

using Names = std::vector<std::string>;

// Tells the saving window from the loading one, which is headed "Загрузить прогресс:".
constexpr std::string_view kSaveTitle = "Сохранить прогресс:";
// Page 3 is on top of the stack, so loading this slot ends at "Дорога.".
constexpr std::string_view kOnTheRoad = R"({"pagesStack": [2, 3], "vars": {"goods": 4}})";

/// The market as an edition with save slots, which has these files: "2_name" is a slot.
AppSetup withSlots(const Names& slots = {}) {
    AppSetup setup = singleBook(kMarket);
    setup.settings.booksWithBookmarks = {Edition::kGlassBeacon};
    for (const std::string& slot : slots) setup.documents["story1001_save" + slot] = kOnTheRoad;
    return setup;
}

/// What follows "_save" in the names of the files, the twins that are left alone included.
Names slotFiles(const TestApp& app) {
    constexpr std::string_view kPrefix = "story1001_save";
    Names found;
    for (const std::string& file : app->files.list(Directory::Documents)) {
        if (!file.starts_with(kPrefix)) continue;
        const std::string slot = file.substr(kPrefix.size());
        // Compares with the last name kept, so it relies on the listing to put a twin right behind
        // its slot. A twin whose slot is gone has no such neighbour and stays in the result.
        if (found.empty() || slot != found.back() + "_backup") found.push_back(slot);
    }
    return found;
}

// Refuses one kind of operation on the slots themselves and lets their twins and all other files
// through. The gate stays in force until another one is set, which is why the lambda keeps its own
// copy of the operation.
void failOnSlots(TestApp& app, FileOperation failing) {
    app->files.setGate([failing](FileOperation operation, std::string_view name) {
        return operation != failing || name.find("_save") == std::string_view::npos ||
               name.ends_with("_backup");
    });
}

// Stops at the question that follows the name, so the caller decides how the save is paid for or
// confirmed.
void askToSaveAs(TestApp& app, std::string_view name) {
    choose(app, {"Сохранить прогресс", "Создать сохранение"});
    app.type(name);
    app.tap("Ок");
}

// Smaller values are higher on the screen.
double yOf(const TestApp& app, std::string_view text) {
    return app.findText(text).contentBounds().center().y;
}

TEST(SaveSlots, ASaveCostsABookmarkAndALoadReturnsToItWithTheAuthorsGlobalsKept) {
    MarketApp app(2, withSlots());
    // These are the values at the time of the save. "Уйти" later sets safePage to 3, reputation to
    // 7 and tired to 1. Loading must bring back safePage 2 and drop tired, but keep the author's
    // reputation of 7.
    app.m().variables.setGlobal(sysvar::safePage, 2);
    app.m().variables.setGlobal("reputation", 1);
    askToSaveAs(app, "У/рынка");
    EXPECT_TRUE(app.shows("Для сохранения нужна закладка. Закладок в наличии: 2."));
    app.tap("Сохраниться за закладку");
    EXPECT_TRUE(app.shows("У_рынка сохранено!"));
    EXPECT_FALSE(app.shows(kSaveTitle));
    app.tap("Уйти");

    app.restart();
    EXPECT_EQ(app.bookmarks(), 1);
    // The first "Нет" must leave the list open, so that the same slot can be chosen again.
    choose(app, {"Загрузить сохранение", "У_рынка", "Нет", "У_рынка", "Да"});
    EXPECT_FALSE(app.shows("Загрузить прогресс:"));
    // Without a normal exit, the loaded progress is there only if the load stored it at once.
    app.crashAndRestart();
    EXPECT_TRUE(app.shows("Рынок."));
    EXPECT_EQ(app.variable("tired"), 0);
    EXPECT_EQ(app.variable("global safePage"), 2);
    EXPECT_EQ(app.variable("global reputation"), 7);
}

TEST(SaveSlots, AnOverwrittenSlotMovesToTheTopAndCostsNothingWhenDeclined) {
    MarketApp app(2, withSlots({"2_Утро", "5_Вечер"}));
    choose(app, {"Сохранить прогресс"});
    EXPECT_LT(yOf(app, "Вечер"), yOf(app, "Утро"));
    for (const std::string_view text : {"Утро", "Сохраниться за закладку", "Нет"}) app.tap(text);
    EXPECT_EQ(app.bookmarks(), 2);

    for (const std::string_view text : {"Утро", "Сохраниться за закладку", "Да"}) app.tap(text);
    // An overwritten slot takes the next free number, 5 + 1 = 6, and its file numbered 2
    // disappears. The new number is what moves it above "Вечер".
    EXPECT_EQ(slotFiles(app), (Names{"5_Вечер", "6_Утро"}));
    EXPECT_EQ(app.bookmarks(), 1);
}

TEST(SaveSlots, AFailedWriteIsReportedCostsNothingAndKeepsTheOldSlot) {
    MarketApp app(2, withSlots({"2_Утро"}));
    failOnSlots(app, FileOperation::Write);
    choose(app, {"Сохранить прогресс", "Утро", "Сохраниться за закладку", "Да"});
    EXPECT_TRUE(app.shows("Не удалось записать сохранение"));
    EXPECT_FALSE(app.shows("сохранено!"));
    // Leaves time for anything delayed, so that a late write or a late charge would show in the
    // checks below.
    app.wait(30s);
    EXPECT_EQ(slotFiles(app), Names{"2_Утро"});
    EXPECT_EQ(app.bookmarks(), 2);
}

TEST(SaveSlots, TwoQueuedSavesCannotSpendOneBookmarkAndAnAdPaysForTheSecond) {
    MarketApp app(1, withSlots());
    choose(app, {"Сохранить прогресс", "Создать сохранение"});
    // A second tap on "Ок" right after the first raises a second question, and both now wait for
    // the same bookmark. The first save takes it, 1 - 1 = 0, so the second must refuse to be paid
    // that way and offer an ad instead.
    app.setReactionTime(0ms);
    app.tap("Ок");
    app.setReactionTime(1200ms);
    for (const std::string_view text : {"Ок", "Сохраниться за закладку", "Сохраниться за закладку"})
        app.tap(text);
    EXPECT_EQ(slotFiles(app), Names{"1_Сохранение_1"});

    app.tap("Сохраниться за рекламу");
    ASSERT_TRUE(app.waitFor("Сохранение_2 сохранено!"));
    EXPECT_TRUE(app.waitFor("Рынок."));
    EXPECT_EQ(app.bookmarks(), 0);
    // The ad must not run the market page again, which would add a visit.
    EXPECT_EQ(app.variable("visits"), 1);
}

TEST(SaveSlots, ACancelledAdSavesNothingAndAFreeBookNeedsNoBookmark) {
    MarketApp app(0, withSlots());
    DeadAdNetwork::installIn(app);
    askToSaveAs(app, "Тут");
    app.tap("Сохраниться за рекламу");
    ASSERT_TRUE(app.waitFor("Отмена"));
    app.tap("Отмена");
    EXPECT_TRUE(app.shows("Рынок."));
    EXPECT_EQ(slotFiles(app), Names{});

    // The changed settings are read at the next start, hence the restart.
    app.setup().settings.booksWithFreeBookmarks = {Edition::kGlassBeacon};
    app.restart();
    askToSaveAs(app, std::string(200, 'a'));
    EXPECT_EQ(app.bookmarks(), 0);
    app.tap("Да");
    // "story1001_save1_" takes 16 bytes and 103 letters of the name are kept, which makes a file
    // name of 119 bytes.
    EXPECT_EQ(slotFiles(app), Names{"1_" + std::string(103, 'a')});
}

TEST(SaveSlots, AnUnreadableSlotChangesNothing) {
    AppSetup setup = withSlots();
    // One file breaks off in the middle of its JSON, the other is valid JSON without a stack of
    // pages. Both are listed by name and are found unreadable only when they are loaded.
    setup.documents = {{"story1001_save1_Обрыв", R"({"pagesStack": [2,)"},
                       {"story1001_save2_Пусто", R"({"vars": {}})"}};
    MarketApp app(0, setup);
    choose(app, {"Загрузить сохранение"});
    for (const std::string_view slot : {"Обрыв", "Пусто"}) {
        app.tap(slot);
        app.tap("Да");
        EXPECT_TRUE(app.shows("Не удалось прочитать сохранение")) << slot;
        app.tap("Ок");
    }
    EXPECT_EQ(app.m().history.top(), PageRef(2));
    EXPECT_EQ(app.variable("visits"), 1);
}

TEST(SaveSlots, ALongPressDeletesButADragOnlyScrolls) {
    Names slots;
    // All numbers have two digits, so the order of the file names is also the order of the
    // numbers, and the whole list can be compared later. The window shows them newest first, with
    // 10 at the end.
    for (int number = 10; number < 40; ++number)
        slots.push_back(std::to_string(number) + "_День " + std::to_string(number));
    MarketApp app(0, withSlots(slots));
    choose(app, {"Загрузить сохранение"});
    const double start = yOf(app, "День 32");
    // The finger stays down for 3 seconds, longer than a press needs, but it moves. That must
    // scroll the list without asking to delete or to load.
    app.drag({360, start}, {360, start - 400}, 3s);
    EXPECT_LT(yOf(app, "День 32"), start - 200);
    EXPECT_FALSE(app.shows("Удалить сохранение?") || app.shows("Вы уверены?"));

    // The refused removal must be reported and must leave the slot in the list, where it is
    // pressed again below.
    failOnSlots(app, FileOperation::Remove);
    app.longPress("День 10");
    app.tap("Да");
    EXPECT_TRUE(app.shows("Не удалось удалить сохранение."));
    app.tap("Ок");

    app->files.setGate({});
    app.longPress("День 10");
    app.tap("Да");
    slots.erase(slots.begin());
    EXPECT_EQ(slotFiles(app), slots);
    // The row of a deleted slot must no longer react.
    app.tap("День 10");
    EXPECT_FALSE(app.shows("Вы уверены?"));

    // A press of 1400 ms is still too short to delete and asks to load, as a tap does.
    app.longPress("День 11", 1400ms);
    EXPECT_TRUE(app.shows("Вы уверены?"));
}

TEST(SaveSlots, TheSearchIsLiteralAndBringsMatchesToTheTop) {
    MarketApp app(0, withSlots({"1_Бой (50%)", "2_Сохранение_2", "3_Берег"}));
    choose(app, {"Загрузить сохранение"});
    // "Берег" has the highest number and stands first, so its place is where a match must move.
    const double top = yOf(app, "Берег");
    app.tapImage("detective-md.png");
    // Small letters find "Сохранение_2", so case does not matter. The open bracket and the percent
    // sign below are looked for as they stand, not as a pattern.
    app.type("сохр");
    EXPECT_FALSE(app.shows("Берег") || app.shows("Бой"));
    EXPECT_DOUBLE_EQ(yOf(app, "Сохранение_2"), top);
    app.fillIn(app.inputs().at(0), "(50%");
    app.tap("Бой (50%)");
    app.tap("Да");
    EXPECT_TRUE(app.shows("Дорога."));
    EXPECT_TRUE(app.inputs().empty());

    choose(app, {"Сохранить прогресс"});
    app.tapImage("detective-md.png");
    app.type("нет такого");
    EXPECT_FALSE(app.shows("Берег") || app.shows("Создать сохранение"));
    // A second tap on the picture closes the search and brings back the full list, with the row
    // for a new save.
    app.tapImage("detective-md.png");
    EXPECT_TRUE(app.shows("Берег") && app.shows("Создать сохранение") && app.inputs().empty());
}

TEST(SaveSlots, OneWindowOpensForAScriptHoldsTheBackKeyAndObeysTheBook) {
    MarketApp app(0);
    // The second call finds a window already open and must do nothing, so the saving window does
    // not appear over the loading one.
    app.m().sandbox.runDeployLua("showBookmarksWindow('load') showBookmarksWindow()");
    app.turn(Orientation::Landscape);
    app.wait(2s);
    EXPECT_NEAR(app.findText("Сохранения не найдены").contentBounds().center().x, 640, 1);
    EXPECT_FALSE(app.shows(kSaveTitle) || app.shows("Чтобы удалить"));
    // The first press closes the window and leaves the book where it is; the second one goes back
    // a page.
    app.press(Key::Escape);
    EXPECT_TRUE(app.shows("Рынок.") && !app.shows("Сохранения не найдены"));
    app.press(Key::Escape);
    EXPECT_TRUE(app.shows("Ворота."));

    app.m().sandbox.runDeployLua("g.blockSaves = '1' showBookmarksWindow()");
    EXPECT_TRUE(app.waitFor("Автор ограничил использование закладок"));
    EXPECT_FALSE(app.shows(kSaveTitle));
}

TEST(SaveSlots, TheOldSingleSaveAndSharedNumbersAreSettledWithoutLosingAnything) {
    // Two slots share number 3, and the keys added below hold a single save from before there were
    // slots.
    AppSetup setup = withSlots({"1_Сохранение_1", "3_Аз", "3_Буки"});
    setup.documents["story1001savedStack"] = "[2]";
    setup.documents["story1001savedVars"] = R"({"goods": 9})";
    MarketApp app(0, setup);
    EXPECT_FALSE(app.m().slots.checkAccessToSave());

    failOnSlots(app, FileOperation::Write);
    // The settling fails, and the reader is told that saves fail.
    choose(app, {"Сохранить прогресс", "Ок", "Закрыть"});
    EXPECT_EQ(slotFiles(app), (Names{"1_Сохранение_1", "3_Аз", "3_Буки"}));

    app->files.setGate({});
    // With writing allowed again, opening the window settles everything. The old save gets the
    // next number, 3 + 1 = 4, and of the two slots numbered 3 the first keeps its number while the
    // second becomes 5. The old keys go away after that.
    choose(app, {"Загрузить сохранение", "Сохранение_4", "Да"});
    EXPECT_EQ(slotFiles(app), (Names{"1_Сохранение_1", "3_Аз", "4_Сохранение_4", "5_Буки"}));
    EXPECT_EQ(app.variable("goods"), 9);
    EXPECT_FALSE(app.m().storage.hasKey("story1001savedVars"));
    EXPECT_TRUE(app.m().slots.checkAccessToSave());
}

}  // namespace
}  // namespace moon::test
