#include "core/ui/interface_kit.h"

#include <gmock/gmock.h>

#include "support/core/test_core.h"

namespace moon::test {
namespace {

class InterfaceKitTest : public testing::Test {
protected:
    TextInput newBox(double y, const char* text, Toolbar toolbar = Toolbar::Shown) {
        return kit.newTextBox(kit.newGroup(), {.text = text, .x = 360, .y = y, .width = 600, .height = 200},
                              toolbar);
    }

    TestCore app{{.platform = {.bundle = shippedBundle()}}};
    InterfaceKit& kit = app->zr_interface;
};

TEST_F(InterfaceKitTest, LayersKeepTheirOrderWhateverIsDrawnOrRemoved) {
    const Color red{1, 0, 0};
    kit.workOnLayer(3);
    kit.newBackdrop(kit.newGroup(), red);
    kit.resetWorkLayer();
    kit.layer(3).remove();
    kit.clearLayer(0);
    kit.newBackdrop(kit.newGroup(), kWhite);
    EXPECT_EQ(app.pixelAt({5, 5}), red);

    kit.clearLayer(3);
    EXPECT_EQ(app.pixelAt({5, 5}), kWhite);
    kit.clearAll();
    EXPECT_EQ(app.root().childCount(), 11);
    EXPECT_FALSE(app.pixelAt({5, 5}) == kWhite);
}

TEST_F(InterfaceKitTest, AButtonActsAfter300msSwellsOnlyWithAShadowAndLetsTheTapThrough) {
    int tapsBelow = 0;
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
        app.wait(290ms);
        EXPECT_EQ(presses, 0);
        EXPECT_NEAR(button.yScale(), shadow ? 1.2 : 1, 0.01);
        EXPECT_EQ(app.showsImage("rectShadow.png"), shadow);
        app.wait(400ms);
        EXPECT_EQ(presses, 1);
        EXPECT_EQ(button.yScale(), 1);
        button.remove();
    }
    EXPECT_EQ(tapsBelow, 2);
}

TEST_F(InterfaceKitTest, TheToolbarCarriesTextBetweenBoxes) {
    const TextInput source = newBox(300, "вода");
    const TextInput target = newBox(800, "живая ");
    source.focus();
    const Point firstButton = app.findText("Copy1").contentBounds().center();
    EXPECT_NEAR(firstButton.x, 60 + 36, 0.01);
    EXPECT_NEAR(firstButton.y, 200 - 36, 0.01);
    app.tap("Copy2");

    target.focus();
    EXPECT_THAT(app.visibleTexts(), testing::Contains("zorna\nbox").Times(1));
    app.tap("Paste1");
    EXPECT_EQ(target.text(), "живая ");
    app.tap("Paste2");
    EXPECT_EQ(target.text(), "живая вода");

    newBox(1100, "", Toolbar::Suppressed).focus();
    EXPECT_FALSE(app.shows("Copy1"));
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
        return app.host.letterEditings.at(app.host.letterEditings.size() - 1);
    };
    openEditor().cancel();
    EXPECT_TRUE(box.visible());

    const auto editing = openEditor();
    EXPECT_EQ(editing.text, "черновик");
    editing.save("чистовик");
    EXPECT_TRUE(box.visible());
    EXPECT_EQ(box.text(), "чистовик");
}

TEST(ScreenMetrics, FollowATurnButKeepTheReadersFontSize) {
    TestCore app({.documents = {{"fontSize", "40"}}});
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
    EXPECT_THAT(figures(), testing::ElementsAre(432, 720, 432, 1280, 640, 27, 18, 40));

    TestCore portraitOnly({.edition = Edition::singleBook(Settings().portraitOnlyBook)});
    portraitOnly.turn(Orientation::Landscape);
    EXPECT_FALSE(portraitOnly->screen.landscape());
}

}  // namespace
}  // namespace moon::test
