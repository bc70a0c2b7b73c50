/*
 * Builds pieces of interface on a test core, acts on them as a reader would by tapping and
 * focusing, and checks the resulting node positions, texts, pixels and callbacks. Time moves by
 * app.wait, so a delayed effect is checked just before and after it is due. The fixture shares one
 * core between the kit calls and the checks, and the two plain TESTs set up their own: the room
 * helpers on a bare platform, the screen figures on cores with chosen options.
 */
#include "core/ui/interface_kit.h"

#include <gmock/gmock.h>

#include "core/ui/room.h"
#include "support/core/test_core.h"

namespace moon::test {
namespace {

class InterfaceKitTest : public testing::Test {
protected:
    // Places a box by its centre: x = 360 and width 600 span 60 to 660, and y = 300 with height
    // 200 puts the top edge at 200. Each box gets a group of its own.
    TextInput newBox(double y, const char* text, Toolbar toolbar = Toolbar::Shown) {
        return kit.newTextBox(kit.newGroup(), {.text = text, .x = 360, .y = y, .width = 600, .height = 200},
                              toolbar);
    }

    // Must stay above kit, whose initializer reads through it: members are initialized in the
    // order of their declaration.
    TestCore app{{.platform = {.bundle = shippedBundle()}}};
    InterfaceKit& kit = app->zr_interface;
};

TEST_F(InterfaceKitTest, LayersKeepTheirOrderWhateverIsDrawnOrRemoved) {
    const Color red{1, 0, 0};
    kit.workOnLayer(3);
    kit.newBackdrop(kit.newGroup(), red);
    kit.resetWorkLayer();
    // Removing the layer's own node must cost neither the layer nor its backdrop: red still covers
    // the white one that is drawn later on the work layer.
    kit.layer(3).remove();
    kit.clearLayer(0);
    kit.newBackdrop(kit.newGroup(), kWhite);
    EXPECT_EQ(app.pixelAt({5, 5}), red);

    kit.clearLayer(3);
    EXPECT_EQ(app.pixelAt({5, 5}), kWhite);
    kit.clearAll();
    // Clearing empties the layers but leaves their nodes under the root, so later drawing finds
    // them in the same order.
    EXPECT_EQ(app.root().childCount(), 11);
    EXPECT_FALSE(app.pixelAt({5, 5}) == kWhite);
}

TEST_F(InterfaceKitTest, AButtonActsAfter300msSwellsOnlyWithAShadowAndLetsTheTapThrough) {
    int tapsBelow = 0;
    // Lies beneath both buttons and counts the taps that pass through them, one for each turn of
    // the loop.
    kit.newBackdrop(kit.newGroup(), kBlack).onTap([&] { ++tapsBelow; });
    for (const bool shadow : {false, true}) {
        int presses = 0;
        const Button button = kit.drawButton(kit.newGroup(), {.text = "Играть",
                                                              .x = 360,
                                                              .y = 600,
                                                              .width = 300,
                                                              .height = 80,
                                                              .shadow = shadow,
                                                              .listener = [&] { ++presses; }});
        app.tap("Играть");
        // 10 ms short of the 300: the press must not have come yet, while a button with a shadow
        // is already near its full swell of 1.2. The next 400 ms cover both the press and the
        // return to scale 1.
        app.wait(290ms);
        EXPECT_EQ(presses, 0);
        EXPECT_NEAR(button.yScale(), shadow ? 1.2 : 1, 0.01);
        EXPECT_EQ(app.showsImage("rectShadow.png"), shadow);
        app.wait(400ms);
        EXPECT_EQ(presses, 1);
        EXPECT_EQ(button.yScale(), 1);
        // Otherwise the next turn would have two buttons with the same text to tap.
        button.remove();
    }
    EXPECT_EQ(tapsBelow, 2);
}

TEST_F(InterfaceKitTest, TheToolbarCarriesTextBetweenBoxes) {
    const TextInput source = newBox(300, "вода");
    const TextInput target = newBox(800, "живая ");
    source.focus();
    // The box moves down to make room for the row where its top edge was.
    const Point firstButton = app.findText("Copy1").contentBounds().center();
    // 60 is the left edge of the box (360 - 600 / 2) and 200 its old top edge (300 - 200 / 2). 36
    // is half the row's 72, so the first button sits in the row's corner.
    EXPECT_NEAR(firstButton.x, 60 + 36, 0.01);
    EXPECT_NEAR(firstButton.y, 200 + 36, 0.01);
    app.tap("Copy2");

    target.focus();
    // Exactly one label: the row of the source went away when the target took the focus.
    EXPECT_THAT(app.visibleTexts(), testing::Contains("zorna\nbox").Times(1));
    // The numbers pair copying with pasting. Nothing was copied under 1, so this paste leaves the
    // text alone, while Paste2 appends what Copy2 took from the other box.
    app.tap("Paste1");
    EXPECT_EQ(target.text(), "живая ");
    app.tap("Paste2");
    EXPECT_EQ(target.text(), "живая вода");

    newBox(1100, "", Toolbar::Suppressed).focus();
    EXPECT_FALSE(app.shows("Copy1"));
}

TEST_F(InterfaceKitTest, TheToolbarCoversNothingAndGivesItsRoomBack) {
    const Group form = kit.newGroup();
    const Text above = Text::create(form, {.text = "Имя", .x = 360, .y = 150});
    const TextInput box = kit.newTextBox(form, {.x = 360, .y = 300, .width = 600, .height = 200});
    const Text below = Text::create(form, {.text = "Возраст", .x = 360, .y = 450});
    // Has no row of its own, so focusing it later shows just what the first box gives back.
    const TextInput other = newBox(1100, "", Toolbar::Suppressed);

    box.focus();
    const Bounds row = app.findText("zorna\nbox").parent().contentBounds();
    // y grows downwards, so a node is clear of the row if it ends at or above the row's top or
    // starts at or below its bottom.
    for (const Node& node : std::initializer_list<Node>{above, box, below}) {
        const Bounds bounds = node.contentBounds();
        EXPECT_TRUE(bounds.bottom <= row.top || bounds.top >= row.bottom) << "the row lies over a node";
    }
    EXPECT_EQ(above.y(), 150);
    // The row takes 200 to 272, where the box began. The box and what lies below it in the form
    // move down by 72, and the text above stays.
    EXPECT_EQ(box.y(), 300 + 72);
    EXPECT_EQ(below.y(), 450 + 72);

    other.focus();
    EXPECT_FALSE(app.shows("Copy1"));
    EXPECT_EQ(box.y(), 300);
    EXPECT_EQ(below.y(), 450);
}

TEST_F(InterfaceKitTest, TheToolbarHidesWithItsBoxAndComesBackWithTheLetterEditorsText) {
    const TextInput box = newBox(300, "черновик");
    box.focus();
    // As a side menu or a window hides the boxes beneath it.
    kit.hideAllNativeObjects();
    app.wait(100ms);
    EXPECT_FALSE(app.shows("Copy1"));
    kit.showAllNativeObjects();
    app.wait(100ms);
    EXPECT_TRUE(app.shows("Copy1"));

    // Cancelling comes first, since it has to leave the draft as it was. Saving then gives the
    // text that is checked after the loop.
    for (const bool save : {false, true}) {
        app.tap("zorna\nbox");
        app.wait(100ms);
        EXPECT_FALSE(app.shows("Copy1"));
        const auto& editing = app.host.letterEditings.back();
        save ? editing.save("чистовик") : editing.cancel();
        app.wait(100ms);
        EXPECT_TRUE(box.hasFocus());
        EXPECT_TRUE(app.shows("Copy1")) << "the editing goes on with its row";
    }
    EXPECT_EQ(box.text(), "чистовик");
}

TEST(Room, ACoverEndsPastTheRectanglesThatItWouldCutInTwo) {
    TestPlatform app;
    const Group parent = Group::create(app.root());
    // The anchor puts y on the top edge, so a plate covers top to top + height.
    const auto plate = [&](double top, double height) {
        return Rect::create(parent, {.y = top, .width = 100, .height = height, .anchor = {0.5, 0}});
    };
    const Rect cover = plate(0, 300);
    plate(280, 50);
    plate(340, 50);
    plate(0, 2000);  // the background
    // A cover ending at 300 would cut the plate from 280 to 330, so it goes on to 330. The
    // background from 0 to 2000 is cut as well, yet does not pull the end down to 2000.
    EXPECT_EQ(bottomPastCutRects(parent, cover, 0, 300), 330);
    EXPECT_EQ(bottomPastCutRects(parent, cover, 0, 335), 335) << "in the gap between two plates";
    EXPECT_EQ(bottomPastCutRects(parent, cover, 0, 280), 280) << "just above a plate";

    // A plate whose top is exactly at the line counts as below it: the one at 340 moves to 350.
    // Those that begin higher stay, even where they reach past the line.
    const std::vector<Node> moved = makeRoomBelow(parent, 340, 10);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved.front().y(), 350);
}

TEST_F(InterfaceKitTest, TheToolbarGoesWithItsBox) {
    const TextInput box = newBox(300, "");
    box.focus();
    box.remove();
    app.wait(100ms);
    EXPECT_FALSE(app.shows("Copy1"));
}

TEST_F(InterfaceKitTest, TheLetterEditorTakesTheBoxsPlaceUntilItCloses) {
    const TextInput box = newBox(300, "черновик");
    const auto openEditor = [&] {
        box.focus();
        app.tap("zorna");
        EXPECT_FALSE(box.visible());
        // The lambda returns a copy, so the editing stays usable when the host's list grows.
        return app.host.letterEditings.at(app.host.letterEditings.size() - 1);
    };
    openEditor().cancel();
    EXPECT_TRUE(box.visible());

    const auto editing = openEditor();
    // The earlier cancel left the text of the box untouched.
    EXPECT_EQ(editing.text, "черновик");
    editing.save("чистовик");
    EXPECT_TRUE(box.visible());
    EXPECT_EQ(box.text(), "чистовик");
}

TEST(ScreenMetrics, FollowATurnButKeepTheReadersFontSize) {
    TestCore app({.documents = {{"fontSize", "40"}}});
    // Holds the screen by reference, so a call after the turn reads the new figures.
    const auto figures = [&screen = app->screen] {
        return std::vector{screen.sw,
                           screen.sh,
                           screen.sm,
                           screen.real_sw,
                           screen.centerX,
                           screen.defaultFontSize,
                           screen.defaultSmallFontSize,
                           screen.fontSize};
    };
    EXPECT_THAT(figures(), testing::ElementsAre(720, 1280, 720, 720, 360, 36, 24, 40));
    app.turn(Orientation::Landscape);
    // The default sizes shrink to three quarters (36 to 27, 24 to 18), but the reader's stored 40
    // stays. centerX is half of real_sw, 1280 / 2, and not of sw.
    EXPECT_THAT(figures(), testing::ElementsAre(432, 720, 432, 1280, 640, 27, 18, 40));

    TestCore portraitOnly({.edition = Edition::singleBook(Settings().portraitOnlyBook)});
    portraitOnly.turn(Orientation::Landscape);
    EXPECT_FALSE(portraitOnly->screen.landscape());
}

}  // namespace
}  // namespace moon::test
