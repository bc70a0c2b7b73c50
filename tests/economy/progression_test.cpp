/*
 * Checks how a reader's progress is counted: levels from experience, visits by day, and books
 * added to the collection. The tests set the profile, the clock or the state of the book and read
 * back the derived numbers. The last one covers the cleaning of typed text, which needs no running
 * app.
 */
#include <gtest/gtest.h>

#include "core/profile.h"
#include "economy/clear_text.h"
#include "economy/collection.h"
#include "economy/levels.h"
#include "engine/open_book.h"
#include "engine/stories.h"
#include "support/app/test_app.h"

namespace moon::test {
namespace {

TEST(Levels, FollowTheirThresholds) {
    // Pairs of 199 and 200, and of 1199 and 1200, stand on both sides of a threshold. Negative
    // experience is level 0, and the highest level is 100 however large the number.
    const std::pair<double, int> cases[] = {{-1, 0},   {199, 0},    {200, 1},    {1199, 3},
                                            {1200, 4}, {17000, 10}, {1e300, 100}};
    for (const auto& [points, level] : cases) EXPECT_EQ(getLevelFromExp(points), level) << points;
    EXPECT_EQ(getExpFromLevel(10), 17000);
    EXPECT_FALSE(getExpFromLevel(0) || getExpFromLevel(101));

    TestApp app(library());
    Main& m = app.m();
    m.profile.experience.set(150);
    EXPECT_EQ(m.levels.getExpFromCurrentExp(), 0);
    EXPECT_EQ(m.levels.getNextExpFromCurrentExp(), 200);
    EXPECT_EQ(m.levels.getNextExpFromCurrentExp(1e300), std::nullopt);

    // A rune count held as text is not converted: it reads as 0, and the profile holds the number
    // 0 afterwards.
    m.profile.runes.set("12");
    EXPECT_EQ(m.levels.get_runes(), 0);
    EXPECT_EQ(m.profile.runes.value(), 0);
}

TEST(Collection, CountsEachDayOfAVisitOnceAndDaysInARow) {
    struct Visit {
        int day;
        int total;
        int combo;
    };
    TestApp app(library());
    const Profile& profile = app.m().profile;
    // The first day counts nothing, and a second look on day 1 changes nothing. Day 4 follows a
    // gap and resets the row to 0. Going back to day 3 must not replace day 4 as the last visit,
    // or day 5 would not continue a row.
    for (const Visit& visit :
         {Visit{0, 0, 0}, {1, 1, 1}, {1, 1, 1}, {2, 2, 2}, {4, 3, 0}, {3, 3, 0}, {5, 4, 1}}) {
        app.clock().setDate(ManualClock::kDefaultDate + std::chrono::days(visit.day));
        app.m().collection.isDailyRewardNow();
        EXPECT_EQ(profile.totalDaysVisited(), visit.total) << visit.day;
        EXPECT_EQ(profile.comboDays(), visit.combo) << visit.day;
    }
}

TEST(Collection, KeepsAnAddedBookUntilItIsDeleted) {
    EXPECT_TRUE(TestApp(shippedBook()).m().collection.checkBuy(5));

    TestApp app(library());
    app.m().stories.openBook(5);
    app.m().book.state = BookState::InProgress;
    // Without an id the question is about the open book, and a draft passes. Asked by its id, the
    // same book does not count until it is added.
    EXPECT_TRUE(app.m().collection.checkBuy());
    EXPECT_FALSE(app.m().collection.checkBuy(5));
    app.m().book.state = BookState::Published;
    EXPECT_FALSE(app.m().collection.checkBuy());

    app.m().collection.buyBookForFree();
    app.crashAndRestart();
    EXPECT_TRUE(app.m().collection.checkBuy(5));
    app.m().collection.deleteBookFromCollection(5);
    app.crashAndRestart();
    EXPECT_FALSE(app.m().collection.checkBuy(5));
}

TEST(ClearText, DropsReservedSignsAndSetsDashes) {
    // Reserved signs go first, so the hyphen in "{-a" starts the line and becomes a dash. A hyphen
    // between blanks takes them along and leaves plain spaces, even for a tab or a line break. In
    // "a - - b" the first hyphen uses up the blank that the second would need, so the second
    // stays.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},      {"{a}&`b@", "ab"},        {"- Да - нет\n- кто-то", "— Да — нет\n— кто-то"},
        {"{-a", "—a"}, {"a\t-\nb -", "a — b -"}, {"a - - b", "a — - b"},
    };
    for (const auto& [typed, stored] : cases) EXPECT_EQ(clear_text(typed), stored);
}

}  // namespace
}  // namespace moon::test
