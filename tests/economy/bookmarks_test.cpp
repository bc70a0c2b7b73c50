/*
 * Follows a reader's balance of bookmarks through purchases that are confirmed, refused,
 * interrupted or paid for by an ad. Most tests stand in the market book, tap an answer and then
 * its question, and compare the balance with the book's own variables, which tell whether the
 * story moved on. A restart in between shows what was really stored.
 */
#include "economy/bookmarks.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/core.h"
#include "economy/market.h"
#include "engine/stories.h"

namespace moon::test {
namespace {

// "Меч" costs 3 and adds 10 to goods, so the confirmed purchase takes the balance from 3 to 0. The
// refusal before it must leave all 3.
TEST(Bookmarks, APaidAnswerCostsItsPriceOnlyOnceConfirmed) {
    MarketApp app(3);
    app.tap("Яблоко");
    app.tap("Нет");
    EXPECT_EQ(app.bookmarks(), 3);

    app.tap("Меч");
    app.tap("Да");
    app.restart();
    EXPECT_TRUE(app.shows("Дорога."));
    EXPECT_EQ(app.bookmarks(), 0);
    EXPECT_EQ(app.variable("goods"), 10);
}

// The question outlives the book it was asked for, so confirming it must not charge. The second
// look at the balance, after a restart, would catch a charge that was stored but not yet visible.
TEST(Bookmarks, APaidAnswerWhoseBookWasLeftWhileItsQuestionWaitedCostsNothing) {
    MarketApp app(3);
    app.tap("Меч");
    ASSERT_TRUE(app.shows("Покупка"));
    app.m().stories.closeBook();
    app.tap("Да");
    EXPECT_EQ(app.bookmarks(), 3);
    app.restart();
    EXPECT_EQ(app.bookmarks(), 3);
}

TEST(Bookmarks, TheQuestionNamesThePriceOrTheShortage) {
    struct Case {
        double price;
        std::string text;
        std::string language = "ru";
    };
    // With 21 bookmarks a price of 22 lacks 1 and a price of 23 lacks 2. A negative price or NaN
    // is asked as 1, while 0 stays 0.
    const Case cases[] = {
        {1, "Вы хотите купить \"Щит\" за 1 закладку? Закладок в наличии: 21."},
        {4, "за 4 закладки?"},
        {21, "за 21 закладок?"},
        {0, "за 0 закладок?"},
        {-5, "за 1 закладку?"},
        {NAN, "за 1 закладку?"},
        {22, "Вам не хватает 1 закладки. "},
        {23, "Вам не хватает 2 закладок. "},
        {3, "Do you want to buy \"Щит\" for 3 bookmarks? Bookmarks you have: 21.", "en"},
    };
    MarketApp app(21);
    for (const Case& c : cases) {
        app.m().core.CURRENT_LANGUAGE = c.language;
        app.m().bookmarks.buySomethingForBookmarks("Щит", c.price, [] {});
        EXPECT_TRUE(app.waitFor(c.text, 1s)) << app.describeScreen();
        app.m().dialogs.removeMessage();
        app.wait(500ms);
    }
}

TEST(Bookmarks, TwoQueuedPurchasesCannotSpendTheSameBookmarks) {
    MarketApp app(3);
    int bought = 0;
    // Each purchase is affordable when it is asked for, so the balance has to be checked again on
    // confirmation: 3 - 2 leaves 1, and the second purchase lacks 2 - 1 = 1.
    for (int i = 0; i < 2; ++i) app.m().bookmarks.buySomethingForBookmarks("Щит", 2, [&] { ++bought; });
    app.wait(500ms);
    app.tap("Да");
    app.tap("Да");
    EXPECT_TRUE(app.shows("Вам не хватает 1 закладки."));
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(app.bookmarks(), 1);
}

TEST(Bookmarks, AnAdPaysForAnItemOfOneBookmark) {
    MarketApp app(0);
    app.tap("Яблоко");
    app.tap("Посмотреть рекламу");
    EXPECT_TRUE(app.waitFor("Дорога."));
    EXPECT_EQ(app.variable("goods"), 1);
    EXPECT_EQ(app.bookmarks(), 0);
}

TEST(Bookmarks, AnAdForADearerItemAddsABookmarkAndLeavesTheStoryAsItWas) {
    MarketApp app(1);
    app.tap("Меч");
    app.tap("Посмотреть рекламу");
    ASSERT_TRUE(app.waitFor("Закладки x 1"));
    app.wait(3s);

    // From here on ads do not arrive, so the second attempt can end only by "Отмена". The bookmark
    // from the first ad stays, 1 + 1 = 2, and visits is still 1 because the market page was not
    // shown again.
    DeadAdNetwork::installIn(app);
    app.tap("Меч");
    app.tap("Посмотреть рекламу");
    ASSERT_TRUE(app.waitFor("Отмена"));
    app.tap("Отмена");
    EXPECT_TRUE(app.shows("Рынок."));
    EXPECT_EQ(app.bookmarks(), 2);
    EXPECT_EQ(app.variable("goods"), 0);
    EXPECT_EQ(app.variable("visits"), 1);
}

}  // namespace
}  // namespace moon::test
