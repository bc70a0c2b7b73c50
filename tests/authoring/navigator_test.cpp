/*
 * Opens books of numbered rooms in a whole app and works the page navigator by taps, drags and
 * keys, then compares the current page and the texts on screen. The tests reach a page through the
 * shared goTo, or by the strip of squares, its slider and the arrows. The navigator must be closed
 * before goTo runs, since the row that opens it is what goTo taps first.
 */
#include "author_books.h"
#include "core/ui/display_utilities.h"
#include "presentation/page/page_screen.h"
#include "script/text.h"
#include "shell/menus/left_menu.h"

namespace moon::test {
namespace {

// Places on a portrait screen.
constexpr double kRow = 1219;
constexpr double kStripSlider = 1131;
// The track's ends are x positions, while kRow and kStripSlider are heights.
constexpr double kTrackStart = 25;
constexpr double kTrackEnd = 500;

class NavigatorTest : public testing::Test {
protected:
    // No current page reads as 0, which no test here expects.
    PageId page() { return app.m().book.currentPage.value_or(0); }
    void goTo(std::string_view number) {
        app.tap("Показать навигатор");
        app.fillIn(app.inputs().at(0), number);
        app.tap("Ок");
    }

    TestApp app{library()};
};

TEST_F(NavigatorTest, ArrowsStepToThePagesThatExist) {
    app.openAsAuthor(corridor(2));
    // Page 1 is the first and 2 the last, so a step past either end stays put: 1, 2, 2, 1.
    for (const auto& [arrow, shown] : {std::pair{"<", 1}, {">", 2}, {">", 2}, {"<", 1}}) {
        app.tap(arrow);
        EXPECT_EQ(page(), shown);
    }
}

TEST_F(NavigatorTest, TheFieldLeadsToAPageOrElseRedrawsThisOne) {
    app.openAsAuthor(corridor(15));
    EXPECT_TRUE(app.inputs().empty());
    // The order counts: "1 2" reads as 12 and moves there, and the rest must leave page 12 in
    // place. 16 is past the last of 15 pages, and the twenty digits overflow 64 bits.
    for (const std::string_view typed : {"1 2", "16", "", "99999999999999999999"}) {
        goTo(typed);
        EXPECT_TRUE(app.shows("Комната 12.")) << typed;
        EXPECT_TRUE(app.shows("Показать навигатор")) << typed;
    }
}

TEST_F(NavigatorTest, ASquareShowsItsPageButNotDuringAPageChange) {
    app.openAsAuthor(corridor(30));
    goTo("20");
    // With no time between the taps, 19 is tapped while the change from 20 to 21 still runs, and
    // has to be ignored.
    app.setReactionTime(0ms);
    app.tap(">");
    app.tap("Показать навигатор");
    app.tap("19");
    app.wait(2s);
    EXPECT_EQ(page(), 21);

    app.tap("19");
    app.wait(2s);
    EXPECT_TRUE(app.shows("Комната 19."));
}

TEST_F(NavigatorTest, TheStripOpensWithinItsEndsAroundTheCurrentPage) {
    app.openAsAuthor(corridor(30));
    for (const auto& [typed, seen] : {std::pair{"1", "5"}, {"30", "26"}}) {
        goTo(typed);
        app.tap("Показать навигатор");
        const Bounds square = app.findText(seen).contentBounds();
        EXPECT_TRUE(app.shows(typed)) << typed;
        EXPECT_TRUE(square.left > 0 && square.right < 500) << typed << ": " << square.left;
        app.tap("Ок");
    }
}

TEST_F(NavigatorTest, ALongBookIsReachedToItsEndWithFewSquares) {
    app.openAsAuthor(corridor(2000));
    const int before = count_obj(app.root());
    app.tap("Показать навигатор");
    app.drag({kTrackStart + 30, kStripSlider}, {700, kStripSlider});
    EXPECT_TRUE(app.shows("1998: Комната 1998."));
    // 0.35 * 720 is 252, so the centre may lie from 207 to 297.
    EXPECT_NEAR(app.findText("1998").contentBounds().center().x, 0.35 * 720, 45);
    EXPECT_LT(count_obj(app.root()), before + 40);

    // Squares keep coming while the strip glides.
    app.fling({100, kRow}, {450, kRow});
    app.wait(3s);
    app.tapAt({250, kRow});
    app.wait(1s);
    EXPECT_GT(page(), 1900);
    EXPECT_LT(page(), 1990);
}

TEST_F(NavigatorTest, ThePreviewShowsAPagesStartOnOneLineForAWhile) {
    app.openAsAuthor(corridor(30));
    app.m().book.page(3).setText("раз\nдва " + std::string(300, 'x'));
    app.tap("Показать навигатор");
    app.tapAt({kTrackEnd, kStripSlider});
    EXPECT_TRUE(app.shows("28: Комната 28."));
    app.tapAt({kTrackStart, kStripSlider});
    // The break turns into a space and the page's text is cut at 100 characters: 8 of "раз два "
    // and 92 of x.
    EXPECT_EQ(app.findText("3: раз").text(), "3: раз два " + std::string(92, 'x'));

    app.wait(1400ms);
    EXPECT_FALSE(app.shows("3: раз"));
    EXPECT_TRUE(app.shows("Ок"));

    app.drag({250, kRow}, {160, kRow});
    app.wait(200ms);
    app.tap("4: Комната 4.");
    EXPECT_FALSE(app.shows("4: Комната"));
    EXPECT_TRUE(app.inputs().empty());
    EXPECT_EQ(page(), 1);
}

TEST_F(NavigatorTest, ThePreviewEndsItsLinesShortOfTheRoundButton) {
    app.openAsAuthor(corridor(30));
    app.m().book.page(3).setText("Длинная строка, которая тянется через всю ширину листа и дальше.");
    app.tap("Показать навигатор");
    app.tapAt({kTrackEnd, kStripSlider});
    app.tapAt({kTrackStart, kStripSlider});
    const std::optional<Bounds> button = app.m().side_menu.circleButtonBounds();
    ASSERT_TRUE(button);
    const Bounds preview = app.findText("3: Длинная строка").contentBounds();
    // Proves that the preview reaches below the button's top; otherwise ending left of it would
    // mean little.
    EXPECT_GT(preview.bottom, button->top);
    EXPECT_LT(preview.right, button->left);
}

TEST_F(NavigatorTest, ScrollModeTradesTheButtonsForASliderThatReachesThePagesEnd) {
    // 150 dashes become 150 lines, enough to scroll; the doubled backslash leaves an escape for
    // the JSON to decode.
    app.openAsAuthor(
        krumoReplace(corridor(2), "Комната 1.", krumoReplace(std::string(150, '-'), "-", "Даль.\\n").text)
            .text);
    app.tap("Показать навигатор");
    app.tap("Режим скролла");
    EXPECT_TRUE(app.inputs().empty());
    EXPECT_FALSE(app.shows("Показать навигатор"));

    const ScrollView text = app.m().page.view().scrollView;
    app.tapAt({kTrackEnd, kRow});
    EXPECT_LT(app.findText("Показать ошибки").contentBounds().bottom, text.contentBounds().bottom);
    app.drag({kTrackEnd - 20, kRow}, {0, kRow});
    EXPECT_EQ(text.contentPosition().y, 0);

    app.tap("Режим скролла");
    app.tap(">");
    EXPECT_EQ(page(), 2);
}

TEST_F(NavigatorTest, EscapeClosesTheNavigatorAndStaysOnThePage) {
    app.openAsAuthor(corridor(15));
    goTo("12");
    app.tap("Показать навигатор");
    app.fillIn(app.inputs().at(0), "3");
    app.press(Key::Escape);
    EXPECT_TRUE(app.inputs().empty());
    EXPECT_TRUE(app.shows("Показать навигатор"));
    EXPECT_EQ(page(), 12);

    // Closed, it leaves the key to the page, which steps back.
    app.press(Key::Escape);
    // goTo came straight from page 1, so back leads there and not to 11.
    EXPECT_EQ(page(), 1);
}

}  // namespace
}  // namespace moon::test
