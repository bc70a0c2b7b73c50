/*
 * Runs the search screen of an open two-page book by its boxes, switches and image buttons, and
 * checks the reports, the book in memory and the book in storage. The fixture opens the screen,
 * and fill and search work it; storedPages kills the app, so a test that calls it loses the
 * screen. A replacement made on the screen needs a backup first, from which the restore button
 * brings the book back; scripts search the same book without one.
 */
#include <filesystem>

#include "author_books.h"
#include "script/json.h"

namespace moon::test {
namespace {

// As a whole word "Кот" stands here four times, three in text and one in var_add; "Котик" makes a
// fifth when parts of words count.
constexpr std::string_view kBook = R"([
    {"id": 1, "text": "Кот спит. Котик тоже.", "answers": [{"id": 2, "text": "Разбудить"}]},
    {"id": 2, "text": "Кот зевает: 1 <plus> 1.", "mood": [1, 2],
     "answers": [{"id": 1, "text": "Кот уходит", "var_add": ["Кот", 0.1]}]}])";

class SearchScreenTest : public testing::Test {
protected:
    // The values are indexes into app.inputs(), so their order must be that of the boxes on the
    // screen.
    enum Box { Sample, Replacement, PageList, AnswerList, Blocks };

    SearchScreenTest() {
        app.openAsAuthor(kBook);
        choose(app, {"Поиск по квесту"});
    }

    void fill(Box box, std::string_view text) { app.fillIn(app.inputs().at(box), text); }
    // Writes both boxes on each call, so a replacement left from an earlier search cannot slip
    // into a plain one.
    void search(std::string_view sample, std::string_view replacement = "") {
        fill(Sample, sample);
        fill(Replacement, replacement);
        app.tapImage("search-button.png");
    }
    // The switch sits to the left of its label. This flips it and does not set it, so a second
    // call undoes the first.
    void flipSwitch(std::string_view label) {
        const Bounds text = app.findText(label).contentBounds();
        app.tapAt({text.left - 30, text.center().y});
    }

    bool isOpen() { return app.showsImage("search-button.png"); }
    std::string pages() { return json::encode(app.m().book.pages().table()); }
    // Kills the app before loading, so the answer comes from storage and not from memory. 7001 is
    // the book that backup() names too.
    std::string storedPages() {
        app.crashAndRestart();
        app.m().stories.openBook(7001);
        app.m().stories.loadStoryFromHard();
        return pages();
    }
    std::filesystem::path backup() { return app.directories().documents / "story7001search_backup"; }

    TestApp app{library()};
};

TEST_F(SearchScreenTest, ReportsTheHitsAndLeadsToTheirPage) {
    search("Кот");
    EXPECT_TRUE(
        app.shows("Всего найдено вхождений - 4\nВ том числе:\nВ блоке text - 3\nВ блоке var_add - 1\n"));
    EXPECT_FALSE(std::filesystem::exists(backup()));
    app.tap("Скопировать в буфер");
    EXPECT_EQ(app.m().system.clipboardText(),
              "Стр. №1, блок text — 1.\nСтр. №2, блок text — 1.\nСтр. №2, отв. №1, блок text — 1.\n"
              "Стр. №2, отв. №1, блок var_add — 1.\n");

    search("Кот");
    app.tap("Показать полный отчёт");
    app.tap("Стр. №2, отв. №1, блок var_add — 1");
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(app.waitFor("Кот зевает"));
}

// Each step adds to the conditions before it. Parts of words give 5; the block text drops var_add,
// 4; page 2 leaves its own text and its answer's, 2; there is no answer 5, so the page's text
// alone counts, 1. Ignoring pages takes that as well, 0; answer 1 brings its text back, 1;
// ignoring answers ends at 0.
TEST_F(SearchScreenTest, EachSwitchAndListNarrowsTheSearch) {
    const auto expectTotal = [this](int total) {
        search("Кот");
        EXPECT_TRUE(app.shows("вхождений - " + std::to_string(total) + "\n")) << app.describeScreen();
        EXPECT_EQ(app.shows("Показать полный отчёт"), total > 0);
        app.tap("Назад");
    };
    flipSwitch("Полное совпадение");
    expectTotal(5);
    fill(Blocks, "text");
    expectTotal(4);
    fill(PageList, "2");
    expectTotal(2);
    fill(AnswerList, "5");
    expectTotal(1);
    flipSwitch("Игнорировать страницы");
    expectTotal(0);
    fill(AnswerList, "1");
    expectTotal(1);
    flipSwitch("Игнорировать ответы");
    expectTotal(0);
}

TEST_F(SearchScreenTest, RefusesASampleThatCannotBeFound) {
    search("", "Пёс");
    EXPECT_TRUE(app.shows("не может быть пустым"));
    app.tap("Ясно");
    // Whole words are sought unless the switch is flipped, and "спит." ends in a dot, which no
    // whole word does.
    search("спит.", "Пёс");
    EXPECT_TRUE(app.shows("должен начинаться и заканчиваться буквой или цифрой"));
    EXPECT_FALSE(std::filesystem::exists(backup()));
}

TEST_F(SearchScreenTest, AReplacementIsStoredAtOnce) {
    search("Кот", "Пёс");
    EXPECT_TRUE(app.shows("Всего произведено замен - 4"));
    EXPECT_NE(storedPages().find("Пёс спит. Котик тоже."), std::string::npos);
}

TEST_F(SearchScreenTest, ThePageBeneathShowsTheTextOfTheBookOnceTheScreenCloses) {
    search("Кот", "Пёс");
    app.tap("Назад");
    app.tapImage("close-button.png");
    EXPECT_TRUE(app.shows("Пёс спит. Котик тоже.")) << app.describeScreen();
    EXPECT_FALSE(app.shows("Кот спит. Котик тоже."));

    choose(app, {"Поиск по квесту"});
    app.tapImage("restore-button.png");
    app.tap("ОК");
    app.press(Key::Back);
    EXPECT_TRUE(app.shows("Кот спит. Котик тоже.")) << app.describeScreen();
}

TEST_F(SearchScreenTest, RestoringGivesBackTheSameBook) {
    const std::string original = pages();
    app.tapImage("restore-button.png");
    EXPECT_TRUE(app.shows("резервный файл не найден"));
    app.tap("ОК");

    search("Кот", "Пёс");
    app.tap("Назад");
    ASSERT_NE(pages(), original);
    // Comes between the replacement and the restoring: whatever it adds to the book has to be gone
    // again, hence the highest id of 2.
    app.m().book.findEmptyPage();
    app.tapImage("restore-button.png");
    EXPECT_TRUE(app.shows("Квест успешно восстановлен!"));
    EXPECT_EQ(app.m().book.maxId(), 2);
    EXPECT_EQ(pages(), original);
    EXPECT_EQ(storedPages(), original);
}

TEST_F(SearchScreenTest, NothingIsReplacedWhenTheBackupCannotBeWritten) {
    const std::string original = pages();
    // A directory with something in it takes the place of the backup file, so the file cannot be
    // written. Without a backup the book must stay as it was.
    std::filesystem::create_directories(backup() / "in the way");
    search("Кот", "Пёс");
    EXPECT_TRUE(app.shows("Замена не выполнена."));
    EXPECT_EQ(pages(), original);
}

TEST_F(SearchScreenTest, ClosesByItsButtonOrTheBackKeyAndHandsTheKeyBack) {
    app.tapImage("help-button.png");
    EXPECT_EQ(app.openedUrls(), std::vector{app.m().settings.searchManualLink});
    app.press(Key::Back);
    EXPECT_FALSE(isOpen());
    // The screen took the Back key; had the page got it, its question about leaving would be up.
    EXPECT_EQ(app.alert(), nullptr);
    EXPECT_TRUE(app.shows("Кот спит"));

    choose(app, {"Поиск по квесту"});
    fill(Sample, "Кот");
    app.turn(Orientation::Landscape);
    app.wait(1s);
    EXPECT_EQ(app.inputs().at(Sample).text(), "Кот");
    app.tapImage("close-button.png");
    EXPECT_FALSE(isOpen());
    app.press(Key::Back);
    EXPECT_TRUE(app.shows("Вы выходите из квеста"));
}

TEST_F(SearchScreenTest, ATurnKeepsWhatWasTypedAndSwitched) {
    flipSwitch("Игнорировать ответы");
    fill(Sample, "Кот");
    fill(PageList, "2");
    // With the caret before the "2", a typed "3" gives "32"; at the end it would give "23". The
    // backspace brings back "2" for the second turn.
    app.inputs().at(PageList).setSelection({0, 0});
    for (const Orientation orientation : {Orientation::Landscape, Orientation::Portrait}) {
        app.turn(orientation);
        app.wait(1s);
        ASSERT_TRUE(isOpen());
        EXPECT_EQ(app.inputs().at(Sample).text(), "Кот");
        EXPECT_EQ(app.inputs().at(PageList).text(), "2");
        // The caret stays where it was, so typing goes on there.
        ASSERT_TRUE(app.inputs().at(PageList).hasFocus());
        app.type("3");
        EXPECT_EQ(app.inputs().at(PageList).text(), "32");
        app.backspace();
    }
    app.tapImage("search-button.png");
    EXPECT_TRUE(app.shows("Всего найдено вхождений - 1\nВ том числе:\nВ блоке text - 1"))
        << app.describeScreen();
}

TEST_F(SearchScreenTest, AfterATurnItStillCoversThePageAndHasTheKey) {
    app.turn(Orientation::Landscape);
    app.wait(1s);
    EXPECT_FALSE(app.shows("Кот спит")) << "the page drawn anew lies hidden under the screen";
    app.press(Key::Back);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(app.alert(), nullptr);
    EXPECT_TRUE(app.shows("Кот спит"));
}

TEST_F(SearchScreenTest, ScriptsSearchAndReplaceWithoutABackup) {
    const auto run = [this](const std::string& body) {
        return app.m().sandbox.runDeployLua("function lua_do() " + body + " end", "lua_do").textForm();
    };
    // A script that overwrites the function must not take it from the scripts run after it.
    run("searchInQuest = nil");
    EXPECT_EQ(run("return select(2, searchInQuest())"),
              "Таблица параметров является обязательной для работы функции.");
    EXPECT_EQ(run("return select(2, searchInQuest{})"), "Функции не передан обязательный параметр sample.");
    EXPECT_EQ(run(R"(local hits = searchInQuest{sample = "Кот", replace = "Пёс", keysPages = 2,
                                                keysBlocks = {"var_add"}}
                     local h = hits[1]
                     return table.concat({#hits, h.page, h.answer, h.block, h.count, tostring(h.replaced)}, " "))"),
              "1 2 1 var_add 1 true");
    EXPECT_FALSE(std::filesystem::exists(backup()));
    app.suspend();
    EXPECT_NE(storedPages().find(R"(["Пёс",0.1])"), std::string::npos);

    // 1e5 letters, each replaced by 1e5 more, would make 1e10 characters, so the call has to fail
    // instead.
    EXPECT_EQ(run(R"(pages[1].text = ("x"):rep(1e5)
                     return (pcall(searchInQuest, {sample = "x", replace = pages[1].text, partMatch = true})))"),
              "false");
}

// The script's pcall must not swallow the time limit, or its endless loop would go on. The sample
// has 2e4 letters and fits at some 980,000 places, so one search can outlast the 200 ms, and the
// limit has to take effect inside it as well. The 2 s leave room for a slow machine.
TEST_F(SearchScreenTest, AScriptsSearchEndsWithItsTime) {
    app.m().lua.setLimits({.time = 200ms});
    const auto started = std::chrono::steady_clock::now();
    // The sample begins at every place of the text, and is never a whole word there.
    app.m().sandbox.runDeployLua(
        "pages[2].text = ('a'):rep(1e6) "
        "while true do pcall(searchInQuest, {sample = ('a'):rep(2e4), replace = 'b'}) end");
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
    EXPECT_TRUE(app.waitFor("the script has run for too long"));
}

}  // namespace
}  // namespace moon::test
