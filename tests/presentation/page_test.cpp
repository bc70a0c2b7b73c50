/*
 * Tests how a page is drawn and how it reacts, mostly with a book of two pages whose second page
 * is made to order. A tap on "Дальше" runs the test's script and opens that page, so variables set
 * there already shape its first drawing. Pictures come from a local server that can hold back an
 * answer, which fixes the order in which they arrive.
 */
#include <gtest/gtest.h>

#include "core/profile.h"
#include "core/storage.h"
#include "engine/content.h"
#include "engine/variables.h"
#include "presentation/page/page_screen.h"
#include "shell/menus/left_menu.h"
#include "support/app/test_app.h"
#include "support/http/test_server.h"

namespace moon::test {
namespace {

/// A book whose answer "Дальше" leads to a page with this text and these answers before its last one.
AppSetup bookWithSecondPage(const std::string& text, const std::string& answers,
                            const std::string& script = "") {
    // The parts are put in as they stand. The text must already be escaped for JSON, the answers
    // must end in a comma because "Домой" follows them, and the script lies inside a JSON string,
    // so it quotes with ' or [[ ]].
    return singleBook(R"json([{"id": 1, "text": "Обложка.", "answers": [
            {"id": 1, "calculate": true, "var_set": ["global noDownload", 1]},
            {"id": 2, "text": "Дальше", "lua_do": "function lua_do() )json" +
                      script + R"json( end"}]},
        {"id": 2, "text": ")json" +
                      text + R"(", "answers": [)" + answers + R"({"id": 1, "text": "Домой"}]}])");
}

std::string bundleFile(const TestApp& app, std::string_view name) {
    return app.m().storage.loadDataFromResource(name).value();
}

TEST(Page, ShowsItsTextOrWhatStandsForIt) {
    // Two texts have a meaning of their own: "x" shows the sentence for an unfilled page, and
    // "empty room" shows nothing.
    const std::pair<std::string, std::string> cases[] = {
        {"Я", "Я"}, {"x", "Страница ещё не заполнена."}, {"empty room", ""}};
    for (const auto& [written, shown] : cases) {
        TestApp app(bookWithSecondPage(written, ""));
        EXPECT_TRUE(app.shows(kTestBookName));
        app.tap("Дальше");
        EXPECT_FALSE(app.shows(kTestBookName));
        // Compares only the beginning of the piece. For an empty expectation it takes one
        // character instead of none, since an empty substring would equal "" whatever the page
        // showed.
        EXPECT_EQ(app.m().page.view().pieces.at(0).text().substr(0, shown.size() + shown.empty()), shown);
    }
}

TEST(Page, ALongTextIsSplitAndTheWheelStopsAtItsEnds) {
    std::string text;
    // The doubled backslash leaves \n for the JSON reader, which turns it into a line break; a
    // real line break may not stand inside a JSON string.
    for (int line = 0; line < 300; ++line) text += "Строка " + std::to_string(line) + "\\n";
    TestApp app(bookWithSecondPage(text, ""));
    app.tap("Дальше");
    const PageView& view = app.m().page.view();
    ASSERT_GT(view.pieces.size(), 2U);
    EXPECT_LT(view.pieces.back().contentBounds().bottom, app.findText("Домой").contentBounds().top);

    // Far more than the height of the text, so the wheel must stop at the end by itself.
    app.wheel({360, 640}, 1e6);
    EXPECT_TRUE(view.scrollView.contentBounds().contains(app.findText("Домой").contentBounds().center()));
    app.wheel({360, 640}, -1e6);
    EXPECT_EQ(view.scrollView.contentPosition().y, 0);
}

TEST(Page, NightDarkensThePanelUnlessTheBookBlocksIt) {
    // The colour has one good part, one above the range and one that is no number; the last two
    // both come out as 1, giving 0.2, 1, 1.
    TestApp app(bookWithSecondPage("Ночь.", "", "g.blockNightMode = 1; g.base_layer_color = {0.2, 5, 'x'}"));
    app.m().profile.nightMode.set(true);
    app.press(Key::Escape);
    EXPECT_LT(app.pixelAt({360, 1200}).g, 0.3);
    EXPECT_EQ(app.findText("Обложка.").color(), Color::grey(0.85));

    app.tap("Дальше");
    EXPECT_EQ(app.m().page.view().podlojka.color(), (Color{0.2, 1, 1}));
    // The text stays black as by day, although night mode is still on.
    EXPECT_EQ(app.findText("Ночь.").color(), kBlack);
}

TEST(Page, PicturesAppearInTheOrderOfTheirAnswersAsTheyArrive) {
    TestServer server;
    const std::string back = server.url("/back.png");
    const std::string front = server.url("/front.png");
    TestApp app(bookWithSecondPage("Сцена.", R"({"url": ")" + back + R"(", "text": "stretch"}, {"url": ")" +
                                                 front + R"(", "text": "left bottom flipy very small"}, )"));
    // Both links get the same bundled picture. It can be read only once the app exists, and has to
    // be served before the tap that asks for it.
    server.serve("/", bundleFile(app, "wait.png"));
    server.inject(Fault::Hold, "back");
    app.tap("Дальше");
    app.wait(3s);
    // The front picture is not held, but it comes second among the answers, so it waits for the
    // one behind it.
    EXPECT_FALSE(app.showsImage(nameForImages(front)));

    server.release("back");
    app.wait(3s);
    const PageView& view = app.m().page.view();
    const Image figure = app.findImage(nameForImages(front));
    const Bounds area = view.imageContainer.contentBounds();
    // The last child is drawn on top, so the later answer's picture lies in front.
    EXPECT_EQ(view.containerShift.children().back(), figure);
    EXPECT_NEAR(app.findImage(nameForImages(back)).scaledWidth(), view.width, 0.01);
    EXPECT_NEAR(figure.x(), 0.2 * view.width, 0.01);
    EXPECT_NEAR(figure.contentBounds().bottom, area.bottom, 0.01);
    EXPECT_GE(app.findText("Сцена.").contentBounds().top, area.bottom);
}

TEST(Page, TheParchmentStandsInUntilTheBooksBackgroundHasArrived) {
    TestServer server;
    const std::string link = server.url("/paper.jpg");
    TestApp app(bookWithSecondPage("Фон.", "", "g.background = '" + link + "'"));
    server.serve("/", bundleFile(app, "bg5.jpg"));
    // Held so that the page is surely drawn before its background has come.
    server.inject(Fault::Hold, "paper");
    app.tap("Дальше");
    EXPECT_TRUE(app.showsImage("bg2.jpg"));

    server.release("paper");
    app.wait(100ms);
    EXPECT_FALSE(app.showsImage("bg2.jpg"));
    EXPECT_TRUE(app.showsImage(nameForImages(link)));
}

TEST(Page, WidgetsShowVariablesAndRunTheirScripts) {
    TestApp app(bookWithSecondPage(
        "Рюкзак.",
        R"({"calculate": true, "widget": [1, "a.png", "монет", 2, "b.png", ""], "widget_show": [1, "gold", 2, "none"]}, )",
        "gold = 12; g.lua_text_widget2 = 'function lua_text_widget() return gold * 2 .. [[ шага]] end';"
        "g.lua_tap2 = 'function lua_tap() gold = 0 end'"));
    // Widget 1 shows gold with its caption, "12 монет". Widget 2 has a text script, whose result
    // 12 * 2 and " шага" gives "24 шага", and a tap on it runs lua_tap2, which sets gold to 0.
    app.tap("Дальше");
    EXPECT_LT(app.findText("Рюкзак.").contentBounds().bottom, app.findImage("empty.png").contentBounds().top);
    EXPECT_LT(app.findText("12 монет").contentBounds().bottom, app.findText("Домой").contentBounds().top);
    app.tap("24 шага");
    EXPECT_EQ(app.m().variables.get("gold"), Value(0));
}

TEST(Page, ItsEndScrollsClearOfTheMenusRoundButton) {
    for (const Orientation orientation : {Orientation::Portrait, Orientation::Landscape}) {
        AppSetup setup = library();
        setup.orientation = orientation;
        TestApp app(setup);
        app.openAsReader(R"([{"id": 1, "text": "Выбор.", "answers": [{"id": 1, "text": "Ещё раз"}]}])");
        const std::optional<Bounds> button = app.m().side_menu.circleButtonBounds();
        ASSERT_TRUE(button);
        // This point lies on the page in both orientations.
        app.wheel({640, 300}, 1e6);
        EXPECT_LT(app.m().page.view().content.contentBounds().bottom, button->top);
    }
}

TEST(Page, TurningLaysItOutAgainWithoutItsCalculations) {
    TestApp app(bookWithSecondPage("Поворот.", R"({"calculate": true, "var_add": ["visits", 1]}, )"));
    app.tap("Дальше");
    app.turn(Orientation::Landscape);
    EXPECT_NEAR(app.findText("Поворот.").contentBounds().center().x, 640, 2);
    // The calculation adds 1 to visits, so a second run caused by the turn would give 2.
    EXPECT_EQ(app.m().variables.get("visits"), Value(1));
    app.tap("Домой");
    EXPECT_TRUE(app.shows("Обложка."));
}

TEST(Page, AFullscreenPageHidesItsTextAndRefusesLandscape) {
    TestApp app(bookWithSecondPage("Незримый текст.", "", "g.fullscreen = 1"));
    app.tap("Дальше");
    EXPECT_FALSE(app.shows("Незримый текст."));
    // The orientation does change, but a request to turn the device back takes the place of the
    // answers until it is upright again.
    app.turn(Orientation::Landscape);
    EXPECT_TRUE(app.shows("поверните устройство"));
    EXPECT_FALSE(app.shows("Домой"));
    app.turn(Orientation::Portrait);
    EXPECT_TRUE(app.shows("Домой"));
}

}  // namespace
}  // namespace moon::test
