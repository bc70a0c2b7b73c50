/*
 * Checks everything about answers that depends on time: countdown texts, timers that lock answers,
 * rooms that open once in a window, and answers that update themselves. The first tests compute
 * texts and window numbers from given times. The others open a page in an app, move its clock by
 * waiting or by setting the date, and read captions and variables. Variables that an answer raises
 * whenever it runs serve as counters for ticks and drawings.
 */
#include "answer_books.h"
#include "presentation/answers/clock/countdown.h"

namespace moon::test {
namespace {

TEST(Countdown, NeitherMinutesNorHoursWrap) {
    // The start equals the present moment, so the whole duration is left. 3725 seconds are 62
    // minutes and 5 seconds, a begun second counts as a full one, and nothing goes below zero.
    const std::pair<double, const char*> timers[] = {
        {3725, "62:05"}, {5, "00:05"}, {0.2, "00:01"}, {0, "00:00"}, {-7, "00:00"}};
    for (const auto& [duration, text] : timers) {
        EXPECT_EQ(getTimeToTimer({.duration = duration, .startTime = 1000}, 1000s), text);
    }
    EXPECT_EQ(getTimeToRoom({.period = 360'000}, 0s), "100:00:00");
    // Window 10801 with shift 10800 is number 1 after the shift, so it ends at 10800 + 2 * 86400 =
    // 183600. At 100000 that leaves 83600 seconds, or 23:13:20.
    EXPECT_EQ(getTimeToRoom({.period = 86'400, .shift = 10'800, .seed = 10'801}, 100'000s), "23:13:20");
    EXPECT_EQ(getTimeToRoom({.period = 60}, 61s), "00:00:00");
}

TEST(Countdown, ARoomsSeedNumbersItsWindowAndNeedsAPositivePeriod) {
    struct Case {
        Value period;
        Value shift;
        Seconds now;
        Value seed;
    };
    // The seed is the shift plus the number of whole periods since the shift: (100000 - 10800) /
    // 86400 gives 1, hence 10801. Before the shift the division rounds down to -1, hence 10799. A
    // missing shift counts as 0. A period that is zero, negative, tiny or no number gives no
    // window, and neither does a huge shift.
    const Case cases[] = {
        {3600, 0, 7200s, 2},
        {3600, {}, 10'799s, 2},
        {86'400, 10'800, 100'000s, 10'801},
        {86'400, 10'800, 10'799s, 10'799},
        {0, 0, 5s, {}},
        {-60, 0, 5s, {}},
        {"hour", 0, 5s, {}},
        {1e-320, 0, 5s, {}},
        {60, 1e300, 5s, {}},
    };
    Lua lua;
    for (const auto& [period, shift, now, seed] : cases) {
        const auto room = RoomWindow::at(Answer(lua.record({{field::room, lua.list({period, shift})}})), now);
        EXPECT_EQ(room ? Value(room->seed) : Value(), seed) << period << " " << shift;
    }
}

constexpr std::string_view kOven = R"({"id": 2, "text": "Поставить пирог", "launchtimer": ["oven", 60]},
                                      {"id": 2, "text": "Погасить печь", "reset_timer": ["oven"]},
                                      {"id": 3, "text": "Достать пирог", "timer": ["oven", 60]})";

TEST(AnswerTimers, LockAnAnswerUntilTheyRunOutOrAreReset) {
    AppOnPage app(kOven);
    app.tap("Поставить пирог");
    app.wait(10s);
    EXPECT_TRUE(app.shows("00:50"));
    app.tap("Достать пирог");
    // The locked answer has taken the tap without leading anywhere.
    EXPECT_EQ(app.m().book.currentPage, 2);

    app.tap("Погасить печь");
    EXPECT_FALSE(app.shows("00:"));
    app.tap("Поставить пирог");
    // The new launch starts from the full 60 seconds; the ten that had run before the reset do not
    // count.
    app.wait(61s);
    EXPECT_TRUE(app.m().answerTimers.find("oven")->isCompleted);
    app.tap("Достать пирог");
    EXPECT_EQ(app.m().book.currentPage, 3);
}

TEST(AnswerTimers, OneThatEndedWhileTheAppWasClosedOpensAtItsFirstTick) {
    AppOnPage app(kOven);
    app.tap("Поставить пирог");
    // The date jumps instead of the app waiting, so the timer is still running when the app goes
    // down and an hour overdue when it comes back.
    app.clock().setDate(app.clock().sinceEpoch() + 1h);
    app.setup().startTime = 1100ms;
    app.restart();
    EXPECT_TRUE(app.shows("00:00"));
    app.wait(2s);
    app.tap("Достать пирог");
    EXPECT_EQ(app.m().book.currentPage, 3);
}

TEST(AnswerTimers, TheCountdownOfAPageThatHasLeftDoesNotShowTheNextOneAgain) {
    AppOnPage app(
        R"({"id": 2, "text": "Завести", "launchtimer": ["t", 2]}, {"id": 3, "text": "Ждать", "timer": ["t", 2]},
                     {"id": 4, "text": "Уйти", "blackout": true})",
        R"({"id": 4, "text": "Улица", "answers": [{"calculate": true, "var_add": ["shown", 1]}]})");
    app.tap("Завести");
    app.setReactionTime(3s);
    app.tap("Уйти");
    EXPECT_TRUE(app.m().pipeline.draw().gone());
    app.wait(5s);
    // Page 4 adds 1 whenever its answers are calculated. A redraw caused by the old page's
    // countdown would make this 2.
    EXPECT_EQ(variable(app, "shown"), Value(1));
}

constexpr std::string_view kRoom =
    R"({"id": 3, "text": "Комната", "room": [3600, 0], "var_random": ["dice", 1, 1000000]})";

TEST(Rooms, AreEnteredOnceInAWindowWithTheSameDiceForEveryone) {
    AppOnPage app(kRoom);
    AppOnPage other(kRoom);
    EXPECT_TRUE(app.shows("До закрытия осталось: 00:59:5"));
    EXPECT_EQ(captions(app), captions(other));
    // Seven seconds later it is still the same hour, and the dice depend on the window, not on the
    // moment of entry.
    other.wait(7s);
    app.tap("Комната");
    other.tap("Комната");
    EXPECT_EQ(variable(app, "dice"), variable(other, "dice"));

    app.tap("Вернуться");
    app.restart();
    // The visit is remembered over the restart, so the room stays closed until its window ends.
    app.tap("Откроется через: 00:59:");
    EXPECT_EQ(app.m().book.currentPage, 2);

    app.clock().setDate(ManualClock::kDefaultDate + 1h);
    app.wait(3s);
    app.tap("До закрытия осталось");
    EXPECT_NE(variable(app, "dice"), variable(other, "dice"));
}

TEST(Rooms, OnlyTheLastTenAreRemembered) {
    AppOnPage app(kRoom);
    const Table taken = app.m().profile.coopHistory();
    // Together with the room entered below there are eleven entries. Seed 1 drops out, which
    // leaves seed 2 in front and the current hour's number in tenth place.
    for (int seed = 1; seed <= 10; ++seed) taken.append(app.m().lua.list({1001, seed}));
    app.tap("Комната");
    const Value stored = app.m().storage.loadJson("coopHistory");
    EXPECT_EQ(stored.asTable().size(), 10);
    EXPECT_EQ(stored[1][2], Value(2));
    EXPECT_EQ(stored[10][2], Value(ManualClock::kDefaultDate / 1h));
}

// The answer runs at once and then every two seconds, at most three times, the limit being read
// from a variable. At the second run "Ковать" meets its condition and the page is drawn again; a
// count that started anew there would pass 3. The calculating answer must not run again either, so
// shown stays 1.
TEST(Updates, KeepTheirCountAcrossTheRedrawThatTheyCause) {
    AppOnPage app(
        R"({"text": "Накал", "comment": true, "update": [2, "times"], "var_add": ["heat", 1], "var_show": ["heat"]},
                     {"id": 3, "text": "Ковать", "var_need": ["heat", 2]},
                     {"calculate": true, "var_add": ["shown", 1], "var_set": ["times", 3]})");
    app.wait(1s);
    EXPECT_EQ(captions(app), Texts{"Накал 1"});
    app.wait(2s);
    EXPECT_EQ(captions(app), (Texts{"Накал 2", "Ковать"}));
    app.wait(10s);
    EXPECT_EQ(captions(app), (Texts{"Накал 3", "Ковать"}));
    EXPECT_EQ(variable(app, "shown"), Value(1));
    EXPECT_EQ(app.m().storage.loadJson("story1001vars")["heat"], Value(3));
}

TEST(Updates, EndWithTheirConditionsOrTheirPage) {
    AppOnPage app(R"({"id": 3, "text": "До трёх", "update": [0.5], "var_add": ["a", 1], "var_less": ["a", 3]},
                     {"id": 3, "text": "Без конца", "update": [1, 0], "var_add": ["b", 1]})");
    app.wait(4s);
    app.tap("Без конца");
    app.wait(10s);
    // The condition a < 3 fails after the third run, which ends the updates.
    EXPECT_EQ(variable(app, "a"), Value(3));
    // A limit of 0 means none: the ticks come at 0, 1, 2, 3 and 4 seconds. The ten seconds on the
    // next page add nothing.
    EXPECT_EQ(variable(app, "b"), Value(5 + 1)) << "five ticks and the tap";
}

TEST(Updates, ThatKeepMeetingAScriptErrorLetTheReaderGo) {
    AppOnPage app(
        R"({"text": "Часы", "update": [0.1], "var_add": ["ticks", 1], "lua_do": "function lua_do() oops() end"},
                     {"id": 3, "text": "Уйти"})");
    for (int dialogs = 0; dialogs < 3; ++dialogs) app.tap("Ок");
    app.tap("Уйти");
    EXPECT_TRUE(app.shows("Третья страница")) << app.describeScreen();
    // After three failed runs the update stops; otherwise new dialogs would keep covering the way
    // out.
    EXPECT_EQ(variable(app, "ticks"), Value(3));
}

// Once n is 1 the first answer joins in and moves the counting one in the list. Ticks at 0 to 9
// seconds make 10; a second update started for the new position would give more.
TEST(Updates, OneThatMovesInTheListDoesNotRunTwice) {
    AppOnPage app(
        R"({"run": [3], "var_need": ["n", 1]}, {"id": 3, "text": "Счёт", "update": [1, 0], "var_add": ["n", 1]})");
    app.wait(9500ms);
    EXPECT_EQ(variable(app, "n"), Value(10));
}

// An unset variable as the interval still ticks, but only some 62 times here and not in an endless
// loop. A word, a negative number and a huge one never tick at all.
TEST(Updates, NoNumberMakesThemSpin) {
    AppOnPage app(R"({"calculate": true, "var_str_set": ["word", "часто"]},
                     {"text": "Кадр", "update": ["unset"], "var_add": ["frames", 1]},
                     {"text": "Слово", "update": ["word"], "var_add": ["never", 1]},
                     {"text": "Минус", "update": [-1], "var_add": ["never", 1]},
                     {"text": "Век", "update": [1e300, 1e300], "var_add": ["never", 1]})");
    EXPECT_NEAR(variable(app, "frames").asNumber().value_or(0), 62, 3);
    EXPECT_EQ(variable(app, "never"), Value());
}

// The script leaves the page from inside the page's own update, which must get through the loss of
// the answer it belongs to.
TEST(Updates, SurviveAScriptThatRestartsTheBookFromTheirTick) {
    AppOnPage app(
        R"({"text": "Смерть", "update": [2], "lua_do": "function lua_do() showPage({id = 1}) end"})");
    app.wait(3s);
    EXPECT_EQ(captions(app), Texts{"Вперёд"});
}

}  // namespace
}  // namespace moon::test
