/*
 * Checks timers against a clock moved by hand. One wait moves the clock and then runs the due
 * timers once, so a long wait shows how late and repeating timers are handled.
 */
#include "platform/timers.h"

#include <gtest/gtest.h>

#include <string>

namespace moon {
namespace {

class TimersTest : public testing::Test {
protected:
    void wait(Milliseconds time) {
        clock.advance(time);
        timers.runDue();
    }
    Callback note(char mark) {
        return [this, mark] { fired += mark; };
    }

    // Has to be declared before timers, which is built on it.
    ManualClock clock;
    Timers timers{clock};
    std::string fired;
};

TEST_F(TimersTest, FireByTimeThenByOrderOfStart) {
    timers.after(20ms, note('c'));
    timers.after(10ms, note('a'));
    timers.after(10ms, note('b'));
    wait(9ms);
    EXPECT_EQ(fired, "");
    wait(11ms);
    EXPECT_EQ(fired, "abc");
}

TEST_F(TimersTest, EndWithTheirOwner) {
    Lifetime screen;
    const Timer stale = timers.after(10ms, screen, note('a'));
    // Ends the timers tied to screen so far; those started later belong to its new life.
    screen.renew();
    timers.after(10ms, screen, note('b'));
    EXPECT_FALSE(stale.pending());
    wait(10ms);
    EXPECT_EQ(fired, "b");
}

TEST_F(TimersTest, ARepeatingTimerSkipsMissedPeriodsAndMayCancelItself) {
    Timer timer;
    timer = timers.every(10ms, [&] {
        fired += 'x';
        if (fired.size() == 2) timer.cancel();
    });
    wait(95ms);
    // Nine periods have passed but only one call was made, and the next stays on the 10 ms grid:
    // 100, not 105.
    EXPECT_EQ(timers.nextDue(), 100ms);
    wait(5ms);
    EXPECT_EQ(fired, "xx");
    EXPECT_EQ(timers.nextDue(), std::nullopt);
}

TEST_F(TimersTest, ATimerThatRestartsItselfAtOnceDoesNotHoldTheLoop) {
    Callback again = [&] {
        fired += 'x';
        // Already due, but started during a run, so it waits for the next one. Otherwise wait
        // would never return.
        timers.after(0ms, again);
    };
    timers.after(0ms, again);
    wait(1s);
    EXPECT_EQ(fired, "x");
}

}  // namespace
}  // namespace moon
