/*
 * Builds small books whose page 4 serves as the right menu, and checks how its answers become
 * rows, what a tap on them does and when there is no menu at all. bookWithMenu takes the answers
 * of page 4 as JSON, and page 1 names that page through a global variable on entry. Most tests
 * then work only through swipes and taps; two call drawRightSideMenu themselves to change the menu
 * afterwards.
 */
#include <gmock/gmock.h>

#include "engine/open_book.h"
#include "engine/variables.h"
#include "menu_driver.h"
#include "script/lua.h"
#include "support/http/test_server.h"

namespace moon::test {
namespace {

using testing::ElementsAre;

/// Three rooms in a row, and a right menu made of page 4. Page 5 is for it to pull in.
AppSetup bookWithMenu(const std::string& menu, const std::string& included = "") {
    // The calculation on page 1 runs when the book opens, so the menu is ready before the first
    // swipe. "bag" holds 5, which lets an answer name page 5 through a variable.
    return singleBook(R"([
      {"id": 1, "text": "Порог", "answers": [
        {"id": 1, "calculate": true, "var_set": ["global side_menu", 4, "global bag", 5]},
        {"id": 2, "text": "В зал"}]},
      {"id": 2, "text": "Зал", "answers": [{"id": 3, "text": "В сад"}]},
      {"id": 3, "text": "Сад", "answers": [{"id": 6, "text": "К пруду"}]},
      {"id": 4, "text": "", "answers": [)" +
                      menu + R"(]},
      {"id": 5, "text": "", "answers": [)" +
                      included + R"(]},
      {"id": 6, "text": "Пруд", "answers": [{"id": 2, "text": "Обратно"}]}])");
}

void take(TestApp& app, std::string_view row) {
    swipeRightMenuOpen(app);
    app.tap(row);
}

TEST(RightMenu, RowsApplyTheirOperatorsAndLeadWhereTheirAnswersDo) {
    TestApp app(bookWithMenu(R"(
        {"id": 1, "text": "Найти монету", "no_transition": true, "var_add": ["gold", 1]},
        {"id": 6, "text": "Нанять лодку", "var_need": ["gold", 1], "var_sub": ["gold", 1]},
        {"id": 1, "text": "Два шага назад", "isBack": true, "backstepCount": 2},
        {"id": 1, "text": "Сумка", "comment": true, "var_add": ["gold", 100]},
        {"id": 1, "text": "Расчёт", "calculate": true})"));
    Main& m = app.m();
    app.tap("В зал");
    app.tap("В сад");

    take(app, "Сумка");
    // The boat is missing because it needs a coin that has not been found yet, and the calculation
    // is never a row. "Сумка" is a comment: tapping it leaves the menu open and does not add its
    // 100.
    EXPECT_THAT(menuTexts(app), ElementsAre("Найти монету", "Два шага назад", "Сумка"));
    app.tap("Найти монету");
    EXPECT_EQ(m.variables.get("gold"), Value(1));
    EXPECT_EQ(m.book.currentPage, 3);

    take(app, "Нанять лодку");
    EXPECT_TRUE(app.shows("Пруд"));
    EXPECT_EQ(m.variables.get("gold"), Value(0));

    take(app, "Два шага назад");
    // The way so far was 1, 2, 3, 6, so two steps back from 6 end at 2, not at the answer's own id
    // of 1.
    EXPECT_EQ(m.book.currentPage, 2);
}

TEST(RightMenu, RunPullsInOtherPagesButNeverOneOnItsOwnChain) {
    TestApp app(bookWithMenu(
        R"({"id": 1, "text": "А"}, {"id": 1, "run": ["global bag"]}, {"id": 1, "run": ["unset"]},
           {"id": 1, "run": [99]}, {"id": 1, "run": [5], "var_need": ["gold", 1]}, {"id": 1, "run": [5]})",
        R"({"id": 1, "text": "Б"}, {"id": 1, "run": [4]}, {"id": 1, "run": [5]}, {"id": 1, "run": [2]})"));
    swipeRightMenuOpen(app);
    // "bag" pulls in page 5, which gives "Б" and, through page 2, "В сад"; its links to 4 and 5
    // are skipped because both are already on the chain. The unset name, page 99 and the row with
    // an unmet need add nothing. The last link brings page 5 in again, since that chain has ended.
    EXPECT_THAT(menuTexts(app), ElementsAre("А", "Б", "В сад", "Б", "В сад"));
}

TEST(RightMenu, APageThatIsMissingOrHasNoAnswersLeavesNoMenu) {
    TestApp app(bookWithMenu(R"({"id": 1, "text": "Карта"})"));
    RightMenu& menu = app.m().right_side_menu;
    // A page without answers, a missing page, a text instead of a number and a number far beyond
    // any page id.
    for (const Value& page : {Value(5), Value(99), Value("4"), Value(1e300)}) {
        menu.drawRightSideMenu(4);
        // An empty value leaves the menu drawn before it as it was, unlike the values under test,
        // which clear it.
        menu.drawRightSideMenu({});
        EXPECT_FALSE(menu.empty());
        menu.drawRightSideMenu(page);
        swipeRightMenuOpen(app);
        EXPECT_FALSE(isOpen(menu)) << page;
    }
}

TEST(RightMenu, ARowGrowsWithItsCaption) {
    TestApp app(bookWithMenu(R"({"id": 1, "text": "раз\nдва\nтри\nчетыре"}, {"id": 1, "text": "Ниже"})"));
    swipeRightMenuOpen(app);
    // The caption of four lines must not stick out above the screen, and the next row must start
    // below its end.
    EXPECT_GT(app.findText("четыре").contentBounds().top, 0);
    EXPECT_GT(app.findText("Ниже").contentBounds().top, app.findText("четыре").contentBounds().bottom);
}

TEST(RightMenu, PicturesAppearWhenTheirDownloadsEnd) {
    TestServer server;
    TestApp app(bookWithMenu(R"({"id": 1, "text": "Карта", "bg_color": [1]})"));
    server.serve("/", *app->files.read(Directory::Bundle, "bg5.jpg"));
    // Holds back the two downloads, so the fallback colours can be measured before either picture
    // arrives.
    server.inject(Fault::Hold, "", 2);
    app.m().variables.setGlobal(sysvar::menu_background, server.url("/sky.jpg"));
    app.m().book.page(4).answer(1).set(field::answerIcon, app.m().lua.list({server.url("/icon.jpg")}));
    app.m().right_side_menu.drawRightSideMenu(4);

    swipeRightMenuOpen(app);
    const Point ground{400, 900};
    const Point icon{640, 70};
    EXPECT_NEAR(app.pixelAt(ground).b, 0.5, 0.01);
    EXPECT_EQ(app.pixelAt(icon), (Color{1, 0, 0}));
    server.release();
    app.wait(100ms);
    // The served picture has more blue than red, so this tells it from the plain red behind the
    // icon.
    for (const Point place : {ground, icon}) EXPECT_GT(app.pixelAt(place).b, app.pixelAt(place).r);
}

}  // namespace
}  // namespace moon::test
