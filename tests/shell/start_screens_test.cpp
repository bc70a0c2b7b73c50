#include "shell/start/start_screens.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "authoring/author_books.h"
#include "shell/start/cover_animation.h"
#include "support/screen_search.h"

namespace moon::test {
namespace {

constexpr std::string_view kSwallowOffer = "Далёкая станция";
constexpr std::string_view kSamovarOffer = "В тихом уездном городе";

/// What a run leaves behind that ended on page 2 of a book on the device.
AppSetup leftInLocalBook(const std::string& pages) {
    AppSetup setup = library();
    setup.documents.insert({{"storyName", "story7001"},
                            {"lastLaunch", "1"},
                            {"story7001", pages},
                            {"story7001bookId", "7001"},
                            {"story7001name", "Коридор"},
                            {"story7001state", "2"},
                            {"story7001currentPage", "2"}});
    return setup;
}

AppSetup leftInBookWithCover(const std::string& animation) {
    return leftInLocalBook(R"([{"id":1,"text":"Вступление. COVER_ANIMATION )" + animation +
                           R"("},{"id":2,"text":"Комната 2."}])");
}

TEST(FirstQuest, OpensTheOfferTappedLastWhichTheNextStartOffersToContinue) {
    TestApp app(newLibrary());
    EXPECT_FALSE(app.shows("Играть"));
    app.tap(kSamovarOffer);
    app.tap(kSwallowOffer);
    EXPECT_FALSE(app.shows("Выберите квест касанием."));
    app.tap("Играть");
    EXPECT_TRUE(app.waitFor("Станция «Дальняя»")) << app.describeScreen();

    app.restart();
    EXPECT_TRUE(app.shows("Последний открытый квест:\nПоследний рейс «Ласточки»\n1002"));
    const auto isStar = [](const Node& node) { return static_cast<bool>(node.as<Circle>()); };
    EXPECT_TRUE(std::ranges::any_of(nodesOnScreen(app->scene), isStar)) << "the cover's script draws stars";
    app.tap("Продолжить");
    EXPECT_TRUE(app.waitFor("Станция «Дальняя»")) << app.describeScreen();
}

TEST(FirstQuest, KeepsTheChoiceThroughATurn) {
    TestApp app(newLibrary());
    app.tap(kSamovarOffer);
    app.turn(Orientation::Landscape);
    app.tap("Играть");
    EXPECT_TRUE(app.waitFor("Нижние Сушки")) << app.describeScreen();
}

TEST(Tutorials, ShowTheSwipeAndLaterTheDoorUnlessTheReaderHasFoundTheMenu) {
    for (const bool findsMenu : {false, true}) {
        SCOPED_TRACE(findsMenu);
        TestApp app(newLibrary());
        app.tap(kSwallowOffer);
        app.tap("Играть");
        EXPECT_TRUE(app.waitFor("Проведите пальцем по экрану, чтобы сделать свайп вниз"));
        if (findsMenu) {
            app.wait(5s);
            swipeLeftMenuOpen(app);
            app.press(Key::Escape);
        }
        app.wait(3min - 10s);
        EXPECT_FALSE(app.shows("нажмите по значку двери"));
        EXPECT_EQ(app.waitFor("нажмите по значку двери", 20s), !findsMenu) << app.describeScreen();
    }
}

TEST(ContinueScreen, LeadsToTheSavedPageOrToTheMenu) {
    TestApp app(leftInLocalBook(corridor(2)));
    EXPECT_TRUE(app.shows("Коридор\n7001"));
    app.turn(Orientation::Landscape);
    app.tap("Продолжить");
    EXPECT_TRUE(app.waitFor("Комната 2."));

    app.restart();
    app.tap("Выйти в меню");
    EXPECT_TRUE(app.waitFor("Писать свои квесты"));
    EXPECT_FALSE(app.shows("Продолжить"));
}

TEST(ContinueScreen, IsLeftOutWhenTheLastRunShowedNoPageOrTheBookIsIncomplete) {
    AppSetup unshown = leftInLocalBook(corridor(2));
    unshown.documents["lastLaunch"] = "0";
    unshown.documents["fontSize"] = "80";
    AppSetup incomplete = leftInLocalBook(corridor(2));
    incomplete.documents.erase("story7001currentPage");
    // As a preview leaves it that was being downloaded when the run was killed, after the shipped shelf.
    AppSetup neverDownloaded = leftInLocalBook(corridor(2));
    neverDownloaded.documents.erase("story7001");
    neverDownloaded.documents["bookIsFromVault"] = "1";
    for (const AppSetup& setup : {unshown, incomplete, neverDownloaded}) {
        TestApp app(setup);
        EXPECT_FALSE(app.shows("Последний открытый квест")) << app.describeScreen();
        EXPECT_TRUE(app.shows("Писать свои квесты"));
        EXPECT_FALSE(app.m().book.isOpen());
    }
    const TestApp app(unshown);
    EXPECT_EQ(app.m().screen.fontSize, app.m().screen.defaultSmallFontSize);
    EXPECT_EQ(app.m().storage.loadNumber("fontSize"), app.m().screen.defaultSmallFontSize);
}

TEST(ContinueScreen, KeepsTheSideMenuShut) {
    TestApp app(leftInLocalBook(corridor(2)));
    swipeLeftMenuOpen(app);
    app.press(Key::Tab);
    app.tap("Продолжить");
    EXPECT_TRUE(app.waitFor("Комната 2."));
    EXPECT_FALSE(isOpen(app.m().side_menu));
}

TEST(ContinueScreen, OpensABookWhoseScriptsRanLastInAuthorModeOnlyForItsAuthor) {
    for (const bool own : {true, false}) {
        AppSetup setup = leftInLocalBook(corridor(2));
        setup.documents["RFLC"] = "1";
        if (own) setup.documents["profile"] = R"({"myBooks":[7001]})";
        TestApp app(setup);
        app.tap("Продолжить");
        EXPECT_TRUE(app.waitFor("Комната 2."));
        EXPECT_EQ(app.m().book.canEdit, own);
    }
}

TEST(CoverAnimation, IsTheLinksAndTheScriptAfterTheKeyword) {
    EXPECT_FALSE(CoverAnimation::parse("x = 1"));
    const auto animation =
        CoverAnimation::parse("x COVER_ANIMATION\nhttp://a/1.png  http://a/2.jpg x = 1\ny = 2");
    ASSERT_TRUE(animation);
    EXPECT_EQ(animation->links, (std::vector<std::string>{"http://a/1.png", "http://a/2.jpg"}));
    EXPECT_EQ(animation->script, "x = 1\ny = 2");
    EXPECT_EQ(CoverAnimation::parse("COVER_ANIMATION http://a/1.png")->script, "");
}

TEST(CoverAnimation, RunsDespiteALostPictureAndEndsWithItsScreen) {
    TestApp app(leftInBookWithCover(
        "http://pictures.invalid/lost.png draw.text{parent = coverCanvas, text = 'Заставка'} "
        "timers.every(100, function() clipboard.copy('жив') end)"));
    EXPECT_TRUE(app.shows("Заставка")) << app.describeScreen();
    EXPECT_TRUE(app.waitFor("При загрузке анимированной обложки"));
    app.tap("Ок");
    EXPECT_EQ(app->system.clipboardText(), "жив");

    app.tap("Продолжить");
    app->system.copyToClipboard("");
    app.wait(1s);
    EXPECT_EQ(app->system.clipboardText(), "");
    EXPECT_TRUE(app.shows("Комната 2."));
}

TEST(CoverAnimation, AFaultyScriptLeavesTheScreenUsable) {
    TestApp app(leftInBookWithCover("error('сломано')"));
    EXPECT_TRUE(app.shows("Ошибка Lua"));
    app.tap("Ок");
    app.tap("Продолжить");
    EXPECT_TRUE(app.waitFor("Комната 2."));
}

TEST(CoverAnimation, CannotHarmTheBookWhosePagesAreNotLoadedYet) {
    TestApp app(leftInBookWithCover("pcall(saveTableToPage, {}, 2) saveStory(true) showPage{id = 1}"));
    app.restart();
    app.tap("Продолжить");
    EXPECT_TRUE(app.waitFor("Комната 2.")) << app.describeScreen();
}

TEST(SundayNotice, ShowsAtEachStartOnASundayUntilItIsAnswered) {
    constexpr std::chrono::days kWednesdayToSunday{4};
    TestApp app(library());
    const auto showsOn = [&](std::chrono::days afterSunday) {
        app.clock().setDate(ManualClock::kDefaultDate + kWednesdayToSunday + afterSunday);
        app.restart();
        app.wait(2s);
        return app.shows("«Воскресный спойлер»");
    };
    using std::chrono::days;
    EXPECT_TRUE(showsOn(days(0)));
    EXPECT_TRUE(showsOn(days(0)));
    app.tap("Позже");
    EXPECT_FALSE(showsOn(days(0)));
    EXPECT_TRUE(app.openedUrls().empty());

    EXPECT_TRUE(showsOn(days(7)));
    app.tap("Перейти");
    EXPECT_EQ(app.openedUrls(), std::vector{app.m().settings.groupLink});
    EXPECT_FALSE(showsOn(days(8)));
}

}  // namespace
}  // namespace moon::test
