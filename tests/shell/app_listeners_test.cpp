/*
 * Feeds key events to a whole running app and checks who ends up with each key: the installed back
 * handler, the side menu, the screen beneath or the system. The bool from events.send is the
 * verdict, where true means the app has used the key up and false leaves it to the system. The
 * first tests read that bool. The later ones press keys and judge by what is open or shown
 * afterwards, so they wait wherever a menu or window needs time to settle.
 */
#include "shell/app_listeners.h"

#include <gtest/gtest.h>

#include <functional>

#include "authoring/author_books.h"
#include "core/back_handlers.h"
#include "core/ui/dialogs.h"
#include "shell/support/emergency_help.h"
#include "shell/support/network_diagnosis.h"

namespace moon::test {
namespace {

TEST(Keys, TheBackHandlerDecidesWhetherTheSystemGetsTheKey) {
    TestApp app(singleBook(corridor(2)));
    const auto release = [&](Key key) { return app->events.send({.key = key, .phase = KeyPhase::Up}); };
    int calls = 0;

    // Back and Escape share this one handler: each release below adds one call, hence 2, while the
    // press of Back adds none.
    app.m().back.install([&] {
        ++calls;
        return true;
    });
    EXPECT_FALSE(app->events.send({.key = Key::Back, .phase = KeyPhase::Down}));
    EXPECT_EQ(calls, 0) << "only the release counts";
    EXPECT_FALSE(release(Key::Back)) << "a handler that answers true leaves the key to the system";
    EXPECT_FALSE(release(Key::Escape));
    EXPECT_EQ(calls, 2);

    // This lambda returns nothing, so installing it also proves that a handler without an answer
    // counts as one that keeps the key in the app.
    app.m().back.install([&] { ++calls; });
    EXPECT_TRUE(release(Key::Back)) << "any other answer keeps the app open";
    EXPECT_EQ(calls, 3);
    // An empty handler replaces the counter. The release must still be kept from the system
    // although there is nothing left to call.
    app.m().back.install(BackHandler());
    EXPECT_TRUE(release(Key::Escape));
}

TEST(Keys, TabOpensTheLeftMenuOnItsRelease) {
    TestApp app(singleBook(corridor(2)));
    EXPECT_FALSE(app->events.send({.key = Key::Tab, .phase = KeyPhase::Down}));
    app.wait(1s);
    EXPECT_FALSE(isOpen(app.m().side_menu));
    EXPECT_TRUE(app->events.send({.key = Key::Tab, .phase = KeyPhase::Up}));
    app.wait(1s);
    EXPECT_TRUE(isOpen(app.m().side_menu));
}

TEST(Keys, TabLeavesTheSideMenuShutUnderWhatLiesOnTop) {
    struct OnTop {
        std::string_view name;
        std::function<void(TestApp&)> open;
        std::function<void(TestApp&)> close;
    };
    // The inner lambda copies the view, since it runs long after the parameter of the outer one is
    // gone. The texts are literals, so the copied view stays valid.
    const auto tapping = [](std::string_view text) { return [text](TestApp& app) { app.tap(text); }; };
    const OnTop kOnTop[] = {
        {"the network diagnosis", [](TestApp& app) { app.m().diagnosis.networkDiagWindow(); },
         [](TestApp& app) {
             // A failed ASSERT leaves just this lambda. The ASSERT_NO_FATAL_FAILURE around the
             // call to close is what then stops the test.
             ASSERT_TRUE(app.waitFor("Диагностика завершена"));
             app.tap("Ok");
             app.wait(1s);
             app.tap("Закрыть");
         }},
        {"the emergency help", [](TestApp& app) { app.m().emergency.emergencyDialog(); }, tapping("Закрыть")},
        {"a dialog", [](TestApp& app) { app.m().dialogs.showMessage({.header = "Привет"}); }, tapping("Ок")},
    };
    for (const OnTop& onTop : kOnTop) {
        SCOPED_TRACE(onTop.name);
        // A new app for each row, so that the side menu opened at the end of one row can't be
        // mistaken for a failure in the next.
        TestApp app(singleBook(corridor(2)));
        onTop.open(app);
        app.wait(1s);
        app.press(Key::Tab);
        app.wait(1s);
        EXPECT_FALSE(isOpen(app.m().side_menu));

        // Once it has gone, the key is the screen's again.
        ASSERT_NO_FATAL_FAILURE(onTop.close(app));
        app.wait(1s);
        app.press(Key::Tab);
        app.wait(1s);
        EXPECT_TRUE(isOpen(app.m().side_menu));
    }
}

TEST(Keys, EscapeClosesAnOpenSideMenuAndLeavesTheScreenBeneathAlone) {
    for (const bool book : {true, false}) {
        SCOPED_TRACE(book ? "on page 2 of a book" : "on the main menu");
        TestApp app(book ? singleBook(corridor(3)) : library());
        // Page 2 gives a leaked Escape something to spoil: it would step back to page 1, as the
        // last press of this test does on purpose.
        if (book) app.tap("Дальше");
        app.press(Key::Tab);
        ASSERT_TRUE(isOpen(app.m().side_menu));

        app.press(Key::Escape);
        EXPECT_FALSE(isOpen(app.m().side_menu));
        EXPECT_FALSE(app.shows("Выход из приложения"));
        // In the book the room must still be on show, and from the library it must not be.
        // Comparing with book covers both.
        EXPECT_EQ(app.shows("Комната 2."), book);

        // With the menu closed, the key is the screen's again.
        app.press(Key::Escape);
        EXPECT_TRUE(app.shows(book ? "Комната 1." : "Выход из приложения"));
    }
}

TEST(Keys, EscapeClosesASideMenuThatATurnKeptOut) {
    TestApp app(singleBook(corridor(3)));
    app.tap("Дальше");
    app.press(Key::Tab);
    // The turn comes while the menu is out. The menu that is open afterwards must still take
    // Escape before the page does, so room 2 stays.
    app.turn(Orientation::Landscape);
    app.wait(1s);
    ASSERT_TRUE(isOpen(app.m().side_menu));

    app.press(Key::Escape);
    EXPECT_FALSE(isOpen(app.m().side_menu));
    EXPECT_TRUE(app.shows("Комната 2."));
}

}  // namespace
}  // namespace moon::test
