/*
 * Tests the editor of the page's own text, opened by the page's pencil. Saving and Escape both
 * keep what was typed, and so does quitting with the box still open, so several tests reopen the
 * book to read the text back from its files.
 */
#include "editing.h"
#include "presentation/page/page_screen.h"

namespace moon::test {
namespace {

struct PageTextEditor : testing::Test {
    void open() { app.tap(app.m().page.view().editIcon); }

    AuthorOnPage app{R"({"id": 3, "text": "Дальше"})"};
};

TEST_F(PageTextEditor, SavesTheCleanedTextAndDrawsIt) {
    open();
    EXPECT_EQ(app.box().text(), "Вторая страница");
    // Typing goes on at the end of the text already in the box. The braces and the @ are dropped
    // from what is saved, while the words inside the braces stay.
    app.type(" {и} её @конец");
    app.tapImage("save.png");
    EXPECT_FALSE(app.box());
    EXPECT_TRUE(app.shows("Вторая страница и её конец"));

    app.reopen();
    EXPECT_EQ(app.page().text(), "Вторая страница и её конец");
}

TEST_F(PageTextEditor, TheBoxOfAShortTextAndItsRowCoverNoAnswer) {
    open();
    const Bounds box = app.box().contentBounds();
    // The row of buttons is reached through one of its labels; below, the box may overlap the row
    // by up to one unit.
    const Bounds row = app.findText("zorna\nbox").parent().contentBounds();
    const Bounds answer = app.findText("Дальше").contentBounds();
    EXPECT_GT(answer.top, box.bottom);
    EXPECT_GE(box.top, row.bottom - 1);

    app.tapImage("save.png");
    EXPECT_LT(app.findText("Дальше").contentBounds().top, answer.top) << "the answers move back";
}

TEST_F(PageTextEditor, AnEmptyTextShowsTheDefaultOneWhichIsNotOfferedForEditing) {
    open();
    app.fillIn(app.box(), "");
    app.submit();
    EXPECT_EQ(app.page().text(), "");
    EXPECT_TRUE(app.shows("Страница ещё не заполнена"));

    open();
    ASSERT_TRUE(app.box());
    // The default is for display, so the box must open empty and not with that sentence, or a save
    // would store it as the page's text.
    EXPECT_EQ(app.box().text(), "");
}

TEST_F(PageTextEditor, TypedTextSurvivesQuittingWithoutASave) {
    open();
    app.fillIn(app.box(), "Черновик");
    app.reopen();
    EXPECT_EQ(app.page().text(), "Черновик");
}

TEST_F(PageTextEditor, EscapeClosesTheBoxKeepingWhatWasTypedAndStaysOnThePage) {
    open();
    app.fillIn(app.box(), "Черновик");
    app.press(Key::Escape);
    EXPECT_FALSE(app.box());
    EXPECT_FALSE(app.shows("Сохранить?"));
    EXPECT_EQ(app.m().book.currentPage, 2);
    EXPECT_TRUE(app.shows("Черновик"));

    app.reopen();
    EXPECT_EQ(app.page().text(), "Черновик");
}

TEST_F(PageTextEditor, AReaderHasNoPencil) {
    // Measured while the author's page is open, so that the reader's tap lands exactly where the
    // pencil was.
    const Point pencil = app.m().page.view().editIcon.contentBounds().center();
    app.openAsReader(bookWith(""), 7002);
    app.tapAt(pencil);
    EXPECT_FALSE(app.box());
}

}  // namespace
}  // namespace moon::test
