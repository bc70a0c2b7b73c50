/*
 * Follows the button of the right menu from the download of its picture to the menu it opens. A
 * fixture starts a three-page book, puts the picture's link into a global variable and walks to
 * page 2, while a local server decides when the picture arrives, if at all. The tests then look
 * the button up by the file name made from that link.
 */
#include <gtest/gtest.h>

#include "core/core.h"
#include "engine/content.h"
#include "engine/engine.h"
#include "shell/menus/menu_driver.h"
#include "support/blank_picture.h"
#include "support/http/test_server.h"
#include "support/screen_search.h"

namespace moon::test {
namespace {

/// Page 1 names the picture of the right menu's button, and with `menu` the page of its rows.
std::string hallway(bool menu) {
    // Page 3 holds the menu's only row, "Карта", which leads to page 2. A side_menu of 0 means
    // that there is no menu. No test taps the answer that sets it.
    return std::string(R"([
      {"id": 1, "text": "Порог", "answers": [
        {"id": 1, "calculate": true, "var_set": ["global side_menu", )") +
           (menu ? "3" : "0") + R"(]},
        {"id": 2, "text": "В зал"}]},
      {"id": 2, "text": "Зал", "answers": [{"id": 1, "text": "Назад"}]},
      {"id": 3, "text": "", "answers": [{"id": 2, "text": "Карта"}]}])";
}

class RightMenuButton : public testing::Test {
protected:
    /// Names the picture and goes to the page that shows it.
    void enter(bool menu) {
        // The app must exist before its variable can be set, and the variable must be set before
        // the tap that draws page 2.
        app.emplace(singleBook(hallway(menu)));
        app->m().variables.setGlobal(sysvar::right_icon, Value(link));
        app->tap("В зал");
    }

    Image button() const { return app->findImage(nameForImages(link)); }

    // Members are made in this order and destroyed in reverse: the link needs a running server,
    // and the app is gone before the server is.
    TestServer server;
    const std::string link = server.url("/bag.png");
    std::optional<TestApp> app;
};

TEST_F(RightMenuButton, ComesOnceItsPictureArrivesAndOpensTheRightMenu) {
    // Held before the page asks for the picture, so that the page is seen without it first.
    server.inject(Fault::Hold, "bag");
    server.serve("/bag.png", blankPicture(40, 90));
    enter(true);
    EXPECT_FALSE(button());

    server.release("bag");
    app->wait(100ms);
    ASSERT_TRUE(button());
    const ScreenMetrics& screen = app->m().screen;
    const Bounds bounds = button().contentBounds();
    // The picture is 40 by 90, yet the button is a square.
    EXPECT_NEAR(bounds.width(), 0.111 * screen.sm, 1);
    EXPECT_NEAR(bounds.height(), 0.111 * screen.sm, 1);
    EXPECT_NEAR(bounds.right, screen.sw - 3 * screen.swx, 1);
    EXPECT_NEAR(bounds.top, 2 * screen.swx, 1);

    app->tapImage(nameForImages(link));
    EXPECT_TRUE(isOpen(app->m().right_side_menu));
    EXPECT_TRUE(app->shows("Карта"));

    // The next page draws its own button, once.
    app->tap("Карта");
    app->tap("Назад");
    app->tap("В зал");
    // Nodes are counted because findImage hands back a single image and would not tell one button
    // from two.
    int buttons = 0;
    for (const Node& node : nodesOnScreen(app->m().platform.scene)) {
        const auto image = node.as<Image>();
        if (image && image.file().filename() == nameForImages(link)) ++buttons;
    }
    EXPECT_EQ(buttons, 1);
}

TEST_F(RightMenuButton, DoesNothingWithoutAMenuAndIsNotDrawnWithoutItsPicture) {
    enter(false);
    // Nothing is served at the link yet. The page itself must still appear.
    EXPECT_FALSE(button());
    EXPECT_TRUE(app->shows("Зал"));

    server.serve("/bag.png", blankPicture(40, 40));
    // Leaving and coming back draws page 2 again, this time with a picture to be had.
    app->tap("Назад");
    app->tap("В зал");
    ASSERT_TRUE(button());
    app->tapImage(nameForImages(link));
    EXPECT_FALSE(isOpen(app->m().right_side_menu));
    EXPECT_TRUE(app->shows("Зал"));
}

}  // namespace
}  // namespace moon::test
