/*
 * Tests the letter editor on three levels. LetterText turns what a key leaves in a small key box
 * into an edit of the whole text, and layOutLetters breaks the letters into lines; both are tested
 * without a screen. The screen tests then open the editor from an answer's box, which is hidden
 * meanwhile, and leave it by save, cancel or the back key to see whether that box gets the new
 * text or keeps the old.
 */
#include "editing.h"
#include "presentation/editors/letters/letter_text.h"
#include "script/utf8.h"

namespace moon::test {
namespace {

TEST(LetterText, KeysEditAtTheSelection) {
    struct Case {
        const char* text;
        std::size_t from;
        std::size_t to;
        /// What the key leaves in the key box.
        const char* keyBox;
        const char* result;
        const char* cursor;
    };
    // The key box stands for the letter before the cursor and the letter at it, with a blank where
    // there is none. For "кот" with the cursor at 1 that is "ко": typing "р" leaves "кро", a
    // backspace leaves "о" and a delete leaves "к".
    const Case cases[] = {
        {"кот", 1, 1, "кро", "крот", "о"},    // typing
        {"кот", 1, 1, "к\nо", "к\nот", "о"},  // a line break
        {"кот", 1, 1, "к\rо", "кот", "о"},    // a carriage return
        {"коты", 1, 2, "кио", "киы", "ы"},    // typing over a selection
        {"кот", 1, 1, "о", "от", "о"},        // backspace
        {"кот", 0, 0, "к", "кот", "к"},       // backspace on the first letter
        {"коты", 1, 2, "о", "кы", "ы"},       // backspace on a selection
        {"кот", 3, 3, " ", "ко", ""},         // backspace after the last letter
        {"кот", 1, 1, "к", "кт", "т"},        // delete
        {"кот", 2, 2, "о", "кот", "т"},       // delete on the last letter
        {"кот", 2, 0, "оит", "кот", ""},      // a selection dragged backwards
        {"", 0, 0, " я ", "я", ""},           // the first letter
        {"", 0, 0, " ", "", ""},              // nothing to delete
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.keyBox);
        LetterText text(each.text);
        text.selectFrom(each.from);
        // Both ends belong to the selection, so 1 to 2 in "коты" is "от". With the end before the
        // start, as in 2 to 0, nothing is selected and the key changes nothing.
        text.selectTo(each.to);
        text.applyKey(each.keyBox);
        EXPECT_EQ(text.text(), each.result);
        EXPECT_EQ(text.selectedText(), each.cursor);
    }
}

/// Every letter is one unit wide.
Texts linesOf(std::string_view text, double lineWidth) {
    const std::vector<std::string> letters = LetterText(text).letters();
    const std::vector<Point> places = layOutLetters(letters, std::vector(letters.size(), 1.0),
                                                    {.lineWidth = lineWidth, .wrapStep = 1, .breakStep = 1});
    // Both line steps are 1, so y is the index of a letter's line and the last letter's y plus 1
    // is the number of lines. The text must have at least one letter.
    Texts lines(static_cast<std::size_t>(places.back().y) + 1);
    for (std::size_t at = 0; at < letters.size(); ++at) {
        std::string& line = lines[static_cast<std::size_t>(places[at].y)];
        // Checked before the letter is added, when the line's length is the number of letters to
        // its left.
        EXPECT_EQ(places[at].x, utf8::length(line));
        line += letters[at];
    }
    return lines;
}

TEST(LetterLayout, WrapsAfterTheLastBlankOrElseInsideTheWord) {
    // A letter may still start at the width itself, so width 2 holds three letters. Here "c" would
    // start at 3, and the line breaks after the blank.
    EXPECT_EQ(linesOf("ab cd", 2), (Texts{"ab ", "cd"}));
    EXPECT_EQ(linesOf("a bcdefg", 3), (Texts{"a ", "bcde", "fg"}));
    // The second blank is itself the letter that would start at 4, so it opens the next line and
    // "bc" stays where it is.
    EXPECT_EQ(linesOf("a bc de", 3), (Texts{"a bc", " de"}));
    // The line break takes the first place of its line, and the blank before it is no use for
    // wrapping that line, so the word is cut after "bcd".
    EXPECT_EQ(linesOf("a \nbcdef", 3), (Texts{"a ", "\nbcd", "ef"}));
}

struct LetterEditorScreen : testing::Test {
    LetterEditorScreen() {
        app.edit("Шкаф");
        // Kept from before the letter editor opens, since the tests ask whether this same box is
        // hidden and later shown again.
        box = app.box();
        app.tap("zorna\nbox");
    }

    Point centerOf(std::string_view letter) const { return app.findText(letter).contentBounds().center(); }

    AuthorOnPage app{R"({"id": 3, "text": "Шкаф"})"};
    TextInput box;
};

TEST_F(LetterEditorScreen, TypesBeforeTheTappedLetterAndSavesIntoTheBox) {
    EXPECT_FALSE(box.shown());
    const Text letter = app.findText("ф");
    app.tap(letter);
    // The cursor stands at "ф", so the two backspaces take "а" and then "к", and "то" goes in
    // after "Ш".
    app.backspace();
    app.backspace();
    app.type("т");
    app.type("о");
    EXPECT_EQ(letter.color(), (Color{1, 0, 0}));

    app.tapImage("icon-save.png");
    EXPECT_FALSE(app.showsImage("icon-save.png"));
    EXPECT_TRUE(box.shown());
    EXPECT_EQ(box.text(), "Штоф");
}

TEST_F(LetterEditorScreen, TypingGoesAtOnceToTheCaretThatTheFirstLetterShows) {
    EXPECT_EQ(app.findText("Ш").color(), (Color{1, 0, 0}));
    app.type("Ж");
    app.tapImage("icon-save.png");
    EXPECT_EQ(box.text(), "ЖШкаф");
}

TEST_F(LetterEditorScreen, TheBackKeyCancelsTheEditAndLeavesThePageAlone) {
    app.tap(app.findText("ф"));
    app.type("т");
    app.press(Key::Back);
    EXPECT_FALSE(app.showsImage("icon-save.png"));
    EXPECT_TRUE(box.shown());
    EXPECT_EQ(box.text(), "Шкаф");

    // Then the key closes the box beneath, and then it is the page's.
    app.press(Key::Back);
    EXPECT_FALSE(box);
    EXPECT_EQ(app.m().book.currentPage, 2);
    app.press(Key::Back);
    EXPECT_EQ(app.m().book.currentPage, kFirstPage);
}

TEST_F(LetterEditorScreen, CopiesADraggedSelectionAndPastesOverIt) {
    app.drag(centerOf("к"), centerOf("а"));
    app.tapImage("icon-copy.png");
    EXPECT_EQ(app->system.clipboardText(), "ка");

    app->system.copyToClipboard("три");
    // The paste replaces "ка" and leaves the cursor at "ф", which is why the dash lands between
    // "три" and "ф".
    app.tapImage("icon-paste.png");
    app.type("-");
    app.tapImage("icon-save.png");
    EXPECT_EQ(box.text(), "Штри-ф");
}

TEST_F(LetterEditorScreen, ScrollingHidesTheLettersUnderTheIconsAndCancelDropsTheEdit) {
    const Text letter = app.findText("ф");
    app.tap(letter);
    app.type("!");
    app.tapImage("icon-scroll.png");
    EXPECT_FALSE(app->scene.keyboardFocus());

    const Point start = centerOf("ф");
    app.drag(start, {start.x, start.y + 300});
    EXPECT_NEAR(centerOf("ф").y, start.y + 300, 1);
    // Up by 400 after down by 300 takes the letters above where they began, to where the icons
    // are.
    app.drag({300, 900}, {300, 500});
    EXPECT_FALSE(letter.shown());

    app.tapImage("icon-cancel.png");
    EXPECT_TRUE(box.shown());
    EXPECT_EQ(box.text(), "Шкаф");
}

}  // namespace
}  // namespace moon::test
