/*
 * Walks through the main menu as a reader, a guest and an author: where its shelves lead, how the
 * back key returns or asks to leave, and what becomes of an open book. It also covers the variants
 * chosen at the start from the platform and the profile's language. The menu is rebuilt on several
 * of these paths, so its caption is counted and not just looked for.
 */
#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "authoring/author_books.h"
#include "online/catalogue/catalogue.h"

namespace moon::test {
namespace {

// Counts whole texts equal to the given one. A result of 2 would mean that an old menu was left
// under the new one, which shows() can't tell.
long timesShown(const TestApp& app, const std::string& text) {
    return std::ranges::count(app.visibleTexts(), text);
}

TEST(MainMenu, EachShelfLeadsToItsScreenAndTheBackKeyReturns) {
    const std::pair<std::string_view, std::string_view> shelves[] = {
        {"polka.jpg", "Фантастика"},
        {"polka4.jpg", "Главное меню"},
        {"polka2.jpg", "Войти как писатель"},
    };
    TestApp app(library());
    for (const auto& [picture, sign] : shelves) {
        SCOPED_TRACE(picture);
        app.tapImage(picture);
        app.wait(3s);
        EXPECT_TRUE(app.shows(sign)) << app.describeScreen();
        // The missing picture proves that the menu itself has gone, and that the new screen
        // doesn't merely lie over it.
        EXPECT_FALSE(app.showsImage(picture));
        EXPECT_FALSE(app.m().busy.menuLock());
        app.press(Key::Back);
        EXPECT_EQ(timesShown(app, "Писать свои квесты"), 1);
    }
    // Kept out of the table because this shelf opens the side menu instead of a screen of its own.
    app.tapImage("polka3.jpg");
    EXPECT_TRUE(isOpen(app.m().side_menu));
}

TEST(MainMenu, TheBackKeyAsksBeforeEndingTheApp) {
    TestApp app(library());
    app.press(Key::Back);
    app.tap("Нет");
    EXPECT_FALSE(app->system.exitRequested());
    app.press(Key::Back);
    app.tap("Да");
    EXPECT_TRUE(app->system.exitRequested());
}

TEST(MainMenu, ClosesTheBookForThisRunAndTheNext) {
    TestApp app(library());
    app.openAsAuthor(corridor(2));
    app.m().mainMenu.showMainMenu();
    // The second call finds the menu already on show and must still leave a single copy.
    app.m().mainMenu.showMainMenu();
    app.wait(2s);
    EXPECT_FALSE(app.m().book.isOpen());
    EXPECT_FALSE(app.shows("Комната 1."));
    EXPECT_EQ(timesShown(app, "Писать свои квесты"), 1);

    // Closing has to reach the storage too, or the next start would open the book again.
    app.restart();
    EXPECT_TRUE(app.shows("Писать свои квесты"));
}

TEST(MainMenu, TheDesktopHasNoCardsAndSendsAGuestWhoWantsToWriteToTheLogin) {
    AppSetup setup = library();
    setup.system.platformName = "win32";
    TestApp app(setup);
    EXPECT_FALSE(app.showsImage("polka4.jpg"));
    app.tapImage("polka2.jpg");
    EXPECT_TRUE(app.shows("Введите пароль"));
    EXPECT_TRUE(app.shows("Зарегистрироваться можно"));
}

TEST(MainMenu, AReaderOfAnotherLanguageGetsTheCatalogueInstead) {
    ShippedServer server;
    AppSetup setup = connectedTo(server, library());
    // The language is put into the stored profile before the app is built, since the first screen
    // depends on it.
    setup.documents["profile"] = R"({"languageServer":"en"})";
    TestApp app(setup);
    app.wait(3s);
    EXPECT_FALSE(app.showsImage("polka.jpg"));
    EXPECT_TRUE(app.m().catalogue.booksGroup);
}

TEST(MainMenu, IsLaidOutAnewAfterATurn) {
    TestApp app(library());
    app.turn(Orientation::Landscape);
    app.wait(1s);
    EXPECT_EQ(timesShown(app, "Писать свои квесты"), 1);
    EXPECT_NEAR(app.findImage("polka.jpg").contentBounds().center().x, app.m().screen.centerX, 1);
    // The tap shows that the buttons of the new layout work, and aren't just drawn in the right
    // place.
    app.tap("Войти в аккаунт");
    EXPECT_EQ(app.inputs().size(), 2);
}

}  // namespace
}  // namespace moon::test
