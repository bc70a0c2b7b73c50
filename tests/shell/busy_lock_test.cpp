/*
 * Checks the lock that covers the screen with a wait picture during a long operation. isntLocked
 * both asks and takes: it returns a hold that is true when the lock was free, and an empty one
 * otherwise. The holder gives it back with lockOut(hold), while lockOut() without a hold frees it
 * whoever has it. If nobody does so for 8 seconds, the wait screen offers a way to cancel and one
 * to the main menu.
 */
#include "shell/busy_lock.h"

#include <gtest/gtest.h>

#include "core/back_handlers.h"
#include "core/core.h"
#include "core/ui/interface_kit.h"
#include "engine/open_book.h"
#include "support/app/test_app.h"

namespace moon::test {
namespace {

class BusyLockTest : public testing::Test {
protected:
    TestApp app{singleBook(R"([{"id": 1, "text": "Тихая страница.", "answers": []}])")};
    // Bound from app, so it has to be declared after it: members are initialised in the order of
    // their declaration.
    BusyLock& busy = app.m().busy;
};

TEST_F(BusyLockTest, IsTakenOnceAndLeavesTheScreenAtRest) {
    EXPECT_TRUE(busy.isntLocked());
    EXPECT_FALSE(busy.isntLocked());
    app.wait(7s);
    EXPECT_TRUE(app.showsImage("wait.png"));
    busy.lockOut();
    app.wait(400ms);

    // An unchanged revision after 10 idle seconds shows that no animation or timer still touches
    // the scene. The span is longer than 8 s, so a leftover offer of a way out would show too.
    const auto revision = app->scene.revision();
    app.wait(10s);
    EXPECT_FALSE(app.showsImage("wait.png") || app.shows("Сервер молчит"));
    EXPECT_EQ(app->scene.revision(), revision);
}

TEST_F(BusyLockTest, OffersAWayOutEightSecondsAfterTheLatestTake) {
    int stepsBack = 0;
    app.m().back.install([&] { ++stepsBack; });
    ASSERT_TRUE(busy.isntLocked());
    app.wait(5s);
    busy.lockOut();
    app.wait(100ms);
    ASSERT_TRUE(busy.isntLocked());
    // By now 13 s have passed since the first take but 7.9 s since the second. Had the first
    // countdown survived its release, the offer would already be up.
    app.wait(7900ms);
    EXPECT_TRUE(app.showsImage("wait.png"));
    EXPECT_FALSE(app.shows("Сервер молчит"));

    app.wait(3s);
    EXPECT_TRUE(app.shows("Сервер молчит"));
    // Cancel does two things: it frees the lock and runs the installed back handler, once.
    app.tap("Отмена");
    EXPECT_FALSE(busy.menuLock());
    EXPECT_EQ(stepsBack, 1);
}

TEST_F(BusyLockTest, EachTakeFreesOnlyItselfAndTheScreenThatTakesOverFreesAny) {
    const BusyHold earlier = busy.isntLocked();
    ASSERT_TRUE(earlier);
    EXPECT_FALSE(busy.isntLocked());
    busy.lockOut(earlier);
    const BusyHold later = busy.isntLocked();
    ASSERT_TRUE(later);
    EXPECT_NE(later, earlier);

    // Neither a hold that has ended nor an empty one may free the lock under its present holder.
    // Otherwise an operation that finishes late would uncover somebody else's wait.
    busy.lockOut(earlier);
    busy.lockOut(BusyHold());
    EXPECT_TRUE(busy.menuLock());
    EXPECT_EQ(busy.holder(), later);
    busy.lockOut(later);
    EXPECT_FALSE(busy.menuLock());

    EXPECT_FALSE(busy.wasLeft(earlier) || busy.wasLeft(later)) << "each was ended by its own operation";

    const BusyHold taken = busy.isntLocked();
    ASSERT_TRUE(taken);
    busy.lockOut();
    EXPECT_FALSE(busy.menuLock());
    // wasLeft tells an operation that its wait was taken from it. It stays false for a hold ended
    // by its own lockOut and for an empty hold.
    EXPECT_TRUE(busy.wasLeft(taken)) << "a screen took over from its wait";
    EXPECT_FALSE(busy.wasLeft(BusyHold()));
}

TEST_F(BusyLockTest, AWaitScreenOnShowStaysOverATurnUntilItsHolderLetsGo) {
    const BusyHold hold = busy.isntLocked();
    ASSERT_TRUE(hold);
    app.wait(2s);
    app.turn(Orientation::Landscape);
    // This is 3 s after the take, and the 7 s below make it 10 s, yet just 8 s after the turn
    // began to settle.
    app.wait(1s);
    EXPECT_TRUE(app.showsImage("wait.png"));
    EXPECT_FALSE(app.shows("Сервер молчит")) << "the ways out are due 8 s after the take, not the turn";
    app.wait(7s);
    EXPECT_TRUE(app.shows("Сервер молчит"));

    app.turn(Orientation::Portrait);
    app.wait(1s);
    EXPECT_TRUE(app.showsImage("wait.png") && app.shows("Сервер молчит") && app.shows("Отмена") &&
                app.shows("В главное меню"));
    EXPECT_FALSE(busy.isntLocked());

    busy.lockOut(hold);
    app.wait(400ms);
    EXPECT_FALSE(app.showsImage("wait.png") || app.shows("Сервер молчит") || app.shows("Отмена"));
    app.turn(Orientation::Landscape);
    app.wait(1s);
    EXPECT_FALSE(app.showsImage("wait.png")) << "a free lock is built hidden";
}

TEST_F(BusyLockTest, SpeaksTheLanguageChosenSinceItWasBuilt) {
    // The lock already exists at this point, so its captions must be chosen when it is shown and
    // not when it is built.
    app.m().core.CURRENT_LANGUAGE = "en";
    ASSERT_TRUE(busy.isntLocked());
    app.wait(10s);
    EXPECT_TRUE(app.shows("Cancel") && app.shows("Main menu")) << app.describeScreen();
    EXPECT_FALSE(app.shows("Отмена"));
}

TEST_F(BusyLockTest, CoversTheTextInputsWhileItIsHeld) {
    InterfaceKit& kit = app.m().zr_interface;
    const auto field = [&] {
        return kit.newTextField(kit.newGroup(), {.x = 360, .y = 100, .width = 400, .height = 60});
    };
    const TextInput before = field();
    ASSERT_TRUE(busy.isntLocked());
    // A field made during the hold must start hidden, just as the one made before must become
    // hidden. Both come back with the release.
    const TextInput meanwhile = field();
    EXPECT_FALSE(before.visible() || meanwhile.visible());
    busy.lockOut();
    EXPECT_TRUE(before.visible() && meanwhile.visible());
}

TEST(BusyLockWaysOut, CancelAsksTheScreenBeneathAndTheMenuButtonLeavesTheBook) {
    TestApp app(library());
    BusyLock& busy = app.m().busy;
    ASSERT_TRUE(busy.isntLocked());
    app.wait(10s);
    app.tap("Отмена");
    // On the main menu a step back means the question about leaving the app, so Cancel brings up
    // exactly that.
    EXPECT_TRUE(app.shows("Выход из приложения"));
    app.tap("Нет");

    app.openAsReader(R"([{"id": 1, "text": "Заснеженный перевал.", "answers": []}])");
    ASSERT_TRUE(busy.isntLocked());
    app.wait(10s);
    app.tap("В главное меню");
    app.wait(1s);
    EXPECT_FALSE(app.shows("Заснеженный перевал."));
    EXPECT_TRUE(app.shows("Писать свои квесты"));
    EXPECT_FALSE(app.m().book.isOpen());
    EXPECT_EQ(app.m().storage.loadData("storyName"), "");
    EXPECT_FALSE(busy.menuLock());
}

}  // namespace
}  // namespace moon::test
