/*
 * Builds small scenes, reads single pixels back and compares their colours within a tolerance.
 * Positions are chosen so that a wrong size, anchor, clip or direction would show another colour.
 * Further tests cover which files are accepted as images, and whether a group in the middle of a
 * turn repaints when its content changes.
 */
#include <fstream>

#include "scene_fixture.h"

namespace moon::test {
namespace {

using Painting = SceneTest;

TEST_F(Painting, FillsStrokesAndAlphaThatMultiplies) {
    // Half of the group times half of the square leaves a quarter of white on black.
    square(Group::create(root, {.alpha = 0.5}), 50, 50).setAlpha(0.5);
    const auto plate = square(root, 250, 50);
    // The gradient runs to the left, so red starts at x 300 and blue ends at 200. The middle of
    // pixel 207 is 7.5 of 100 from the blue end, hence 0.075 red.
    plate.setFill(Gradient{kRed, kBlue, Direction::Left});
    // The stroke is centred on the edge at x 200 and covers 195 to 205, so 197 is green and 207
    // shows the fill.
    plate.setStroke({10, kGreen});
    Circle::create(root, {.x = 450, .y = 50, .radius = 50, .fill = kRed});
    // Tiles of 40 start at the left edge: the one from 40 to 80 is red up to 60 and blue after it.
    square(root, 50, 250).setFill(Tiles{writePicture("tile.png", Qt::red, Qt::blue), 40, 40});
    // The container clips the square of 100 to its own 20, from 240 to 260, so 265 stays black.
    square(Container::create(root, {.x = 250, .y = 250, .width = 20, .height = 20}), 0, 0);
    Line::create(root, {.points = {{400, 200}, {500, 300}}, .stroke = {6, kGreen}});

    const std::pair<Point, Color> expected[] = {
        {{50, 50}, Color::grey(0.25)},
        {{207, 50}, {0.075, 0, 0.925}},
        {{197, 50}, kGreen},
        {{450, 50}, kRed},
        {{405, 5}, kBlack},
        {{50, 250}, kRed},
        {{70, 250}, kBlue},
        {{250, 250}, kWhite},
        {{265, 250}, kBlack},
        {{450, 250}, kGreen},
    };
    for (const auto& [place, color] : expected) {
        EXPECT_THAT(app.pixelAt(place), LooksLike(color)) << place.x << ", " << place.y;
    }
}

TEST_F(Painting, AnImageIsSizedTintedAndMirrored) {
    // The file holds a PNG despite its name, so the content decides the format. The height follows
    // from the picture: 400 * 100 / 200.
    const auto image = Image::create(root, writePicture("misnamed.jpg", Qt::white, Qt::blue),
                                     {.x = 200, .y = 100, .width = 400});
    EXPECT_EQ(image.height(), 200);
    // The tint multiplies: white takes on the tint, and blue keeps just its share of 0.5.
    image.setColor({1, 0, 0.5});
    EXPECT_THAT(app.pixelAt({100, 100}), LooksLike(Color{1, 0, 0.5}));
    image.setXScale(-1);
    EXPECT_THAT(app.pixelAt({100, 100}), LooksLike(Color{0, 0, 0.5}));
    image.setRotation(180);
    EXPECT_THAT(app.pixelAt({100, 100}), LooksLike(Color{1, 0, 0.5}));
}

TEST_F(Painting, OnlyASoundRasterFileBecomesAnImage) {
    const auto file = app.dir() / "picture.png";
    EXPECT_FALSE(Image::create(root, file));
    EXPECT_FALSE(Image::create(root, app.dir()));
    for (const char* content :
         {"<html>404</html>", "<svg xmlns='http://www.w3.org/2000/svg' width='9' height='9'/>"}) {
        std::ofstream(file) << content;
        EXPECT_FALSE(Image::create(root, file)) << content;
    }
    // One bit per pixel keeps the file small, yet it has 64 million pixels. The next picture shows
    // that a width of 4000 alone is no reason to refuse.
    ASSERT_TRUE(QImage(8000, 8000, QImage::Format_Mono).save(file.c_str()));
    EXPECT_FALSE(Image::create(root, file));

    ASSERT_TRUE(QImage(4000, 10, QImage::Format_Mono).save(file.c_str()));
    EXPECT_EQ(Image::create(root, file).width(), 4000);
    // The same path with new content must give the new size, not a remembered picture.
    writePicture("picture.png", Qt::red, Qt::red);
    EXPECT_EQ(Image::create(root, file).width(), 200);
}

TEST_F(Painting, AGroupThatIsBeingTurnedStillShowsWhatChangesInIt) {
    const auto page = Group::create(root, {.x = 300, .y = 300});
    const auto view = ScrollView::create(Group::create(page), {.x = 200, .width = 100, .height = 100});
    const auto first = square(view, 50, 50, kRed);
    square(view, 50, 150, kBlue);
    // Halfway, the page has turned by 90 degrees, which takes the view's centre from 200 to the
    // right of the page to 200 below it: (300, 500).
    app->transitions.to(page, {.time = 1000ms, .rotation = 180});
    app.wait(500ms);

    const Point turned{300, 500};
    EXPECT_THAT(app.pixelAt(turned), LooksLike(kRed));
    first.setFill(kGreen);
    EXPECT_THAT(app.pixelAt(turned), LooksLike(kGreen));
    view.scrollTo({.y = -100});
    EXPECT_THAT(app.pixelAt(turned), LooksLike(kBlue));
    // Scrolls while the page is hidden; the change must show once it is visible again.
    page.setVisible(false);
    view.scrollTo({.y = 0});
    page.setVisible(true);
    EXPECT_THAT(app.pixelAt(turned), LooksLike(kGreen));
}

}  // namespace
}  // namespace moon::test
