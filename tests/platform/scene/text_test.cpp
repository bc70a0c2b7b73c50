/*
 * Checks how text is measured, wrapped, aligned and painted, and where fonts come from. Line tests
 * read the wrapped lines back from the node; painting tests look at pixels. Widths are mostly
 * compared with each other instead of fixed numbers, which keeps the tests apart from the exact
 * metrics of a font.
 */
#include <QRawFont>
#include <QTextLayout>
#include <fstream>
#include <numeric>

#include "platform/scene/detail/text_layout.h"
#include "scene_fixture.h"

namespace moon::test {
namespace {

using testing::ElementsAre;
using Texts = SceneTest;

// Joins lines without a separator, so equality with the source proves that wrapping neither drops
// nor adds a character.
std::string joined(const std::vector<std::string>& lines) {
    return std::accumulate(lines.begin(), lines.end(), std::string());
}

TEST_F(Texts, WrapAtWordsAndGrowWithTheirLines) {
    const auto text =
        Text::create(root, {.text = "", .width = 250, .anchor = anchor::kTopLeft, .fontSize = 40});
    // An empty text is still one line high.
    const double line = text.height();
    EXPECT_NEAR(line, 50, 5);

    text.setText("Вы в тёмном коридоре.\r\n\nGo on");
    // The pair "\r\n" is one break, the empty line is kept, and a blank at a wrap stays at the end
    // of its line.
    EXPECT_THAT(text.lines(), ElementsAre("Вы в тёмном ", "коридоре.", "", "Go on"));
    EXPECT_EQ(text.contentBounds(), (Bounds{0, 0, 250, 4 * line}));
    // A width of zero turns wrapping off: just the written breaks remain, and the node is as wide
    // as its longest line.
    text.setWidth(0);
    EXPECT_EQ(text.lines().size(), 3);
    EXPECT_GT(text.width(), 400);
}

TEST_F(Texts, MeasureBlanksAndFractionalSizes) {
    const auto widthOf = [&](const char* text, double size) {
        return Text::create(root, {.text = text, .fontSize = size}).width();
    };
    EXPECT_GT(widthOf(" ", 30), 5);
    // 20.4 is half of 40.8. Sizes rounded to 20 and 41 would give about 0.488, outside the margin.
    EXPECT_NEAR(widthOf("Широкая строка", 20.4) / widthOf("Широкая строка", 40.8), 0.5, 0.002);
}

TEST_F(Texts, EveryScriptHasGlyphsAndWrapsWithoutLoss) {
    for (const std::string sample :
         {"Русский язык", "Türkçe Español", "中文日本語のテキスト", "한국어 텍스트", "हिन्दी भाषा"}) {
        // Asks Qt for the glyphs themselves, since glyph 0 is the one a font draws for a character
        // it lacks.
        QTextLayout layout(QString::fromStdString(sample), detail::toQt(Font::system(), 30));
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const QGlyphRun& run : layout.glyphRuns())
            EXPECT_FALSE(run.glyphIndexes().contains(0)) << sample;

        const auto lines = Text::create(root, {.text = sample, .width = 110, .fontSize = 30}).lines();
        EXPECT_GT(lines.size(), 1) << sample;
        EXPECT_EQ(joined(lines), sample);
    }
    // Three characters that are shaped into one narrower letter, which no wrap splits.
    const auto conjunct = Text::create(root, {.text = "क्ष"});
    EXPECT_LT(conjunct.width(), 0.8 * Text::create(root, {.text = "कष"}).width());
    // Narrower than the letter itself, so the text must overflow and not break inside it.
    conjunct.setWidth(1);
    EXPECT_THAT(conjunct.lines(), ElementsAre("क्ष"));
}

TEST_F(Texts, AGiantParagraphWrapsEvenlyAndAnEndlessOneIsCut) {
    std::string words;
    for (int i = 0; i < 3000; ++i) words += "word ";
    const auto lines = Text::create(root, {.text = words, .width = 600}).lines();
    EXPECT_EQ(joined(lines), words);
    // Every line equals the first, apart from the last, which may be shorter. The subtraction
    // allows for that one.
    EXPECT_EQ(std::ranges::count(lines, lines.front()), std::ssize(lines) - (lines.back() != lines.front()));

    // Shows no more than the first kMaxShownBytes of five million.
    const auto endless = Text::create(root, {.text = std::string(5'000'000, 'x'), .x = 360, .width = 600});
    EXPECT_EQ(joined(endless.lines()).size(), Text::kMaxShownBytes);
}

TEST_F(Texts, ArePaintedWhereTheyAreAligned) {
    const auto block = Text::create(
        root, {.text = "■", .width = 600, .anchor = anchor::kTopLeft, .fontSize = 100, .color = kGreen});
    const double y = block.height() * 0.6;
    for (const auto& [align, x] :
         {std::pair(Align::Left, 35.0), {Align::Center, 300.0}, {Align::Right, 565.0}}) {
        // Checked before the alignment changes, so the right end must be empty at first and after
        // Left and Center. Right therefore has to come last, and the colour check after the loop
        // relies on it.
        EXPECT_THAT(app.pixelAt({565, y}), LooksLike(kBlack));
        block.setAlign(align);
        EXPECT_THAT(app.pixelAt({x, y}), LooksLike(kGreen));
    }
    // The alpha of the colour and that of the node multiply: 0.5 * 0.5 = 0.25 green on black.
    block.setColor(kGreen.withAlpha(0.5));
    block.setAlpha(0.5);
    EXPECT_THAT(app.pixelAt({565, y}), LooksLike(Color{0, 0.25, 0}));
}

TEST_F(Texts, FontsComeFromTheDeviceOrFromAFile) {
    EXPECT_TRUE(app->fonts.has("Roboto"));
    const auto widthIn = [&](const Font& font) {
        return Text::create(root, {.text = "illi", .font = font}).width();
    };
    // An unknown family falls back to the system font and is no error.
    EXPECT_EQ(widthIn({.family = "No such family"}), widthIn(Font::system()));
    EXPECT_GT(widthIn(Font::systemBold()), widthIn(Font::system()));

    // Needs this font file installed on the machine that runs the tests.
    const auto font = app->fonts.load("/usr/share/fonts/truetype/noto/NotoSerif-Regular.ttf");
    ASSERT_TRUE(font);
    EXPECT_GT(widthIn(*font), widthIn(Font::system()));
    std::ofstream(app.dir() / "bad.ttf") << "not a font";
    EXPECT_FALSE(app->fonts.load(app.dir() / "bad.ttf"));
}

}  // namespace
}  // namespace moon::test
