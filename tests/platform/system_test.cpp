/*
 * Checks which addresses may be opened, how the calendar follows the clock and how random numbers
 * are drawn. The calendar test moves its clock by hand and allows for the time zone of the
 * machine.
 */
#include "platform/system.h"

#include <gmock/gmock.h>

#include <limits>
#include <set>

#include "platform/random.h"

namespace moon::test {
namespace {

TEST(System, OpensOnlyWebAndMailAddresses) {
    const ManualClock clock;
    std::vector<std::string> opened;
    // Records the address instead of opening it and reports success; a refused address never gets
    // here.
    System system(clock, {.openUrl = [&](const std::string& url) { return opened.push_back(url), true; }});
    for (const char* url : {"https://example.org/я?a=1", "file:///etc/passwd", "/bin/sh",
                            "smb://example.org/a", "http://", "", "mailto:a@example.org"}) {
        system.openUrl(url);
    }
    EXPECT_THAT(opened, testing::ElementsAre("https://example.org/я?a=1", "mailto:a@example.org"));
}

TEST(System, TheCalendarFollowsTheClock) {
    ManualClock clock;
    const System system(clock, {});
    const LocalTime start = system.localTime();
    clock.advance(std::chrono::weeks(3));
    const LocalTime later = system.localTime();

    EXPECT_EQ(start.year, 2025);
    // Three weeks from 15 January is 5 February, and whole weeks keep the weekday.
    EXPECT_EQ(later.monthAbbreviation(), "Feb");
    // In the far east, noon UTC on Wednesday the 15th is already Thursday the 16th.
    EXPECT_EQ(later.weekday, start.day == 15 ? Weekday::Wednesday : Weekday::Thursday);
}

TEST(Random, EqualSeedsGiveEqualDrawsAndEachStartItsOwn) {
    Random first;
    Random second;
    EXPECT_NE(first.fraction(), second.fraction());
    first.seed(1234);
    second.seed(1234);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(first.between(1, 999), second.between(1, 999));
}

TEST(Random, DrawsCoverTheirRangeAndNoMore) {
    Random random(1);
    std::set<int> drawn;
    // A given value is missed by all 200 draws with a chance of 0.8^200, below 1e-19, and the
    // fixed seed repeats the same draws in each run.
    for (int i = 0; i < 200; ++i) drawn.insert(random.between(-2, 2));
    EXPECT_THAT(drawn, testing::ElementsAre(-2, -1, 0, 1, 2));
    // A reversed range gives its first bound.
    EXPECT_EQ(random.between(5, 1), 5);
    using Limits = std::numeric_limits<std::int64_t>;
    // This range has 2^64 values, a count that wraps to 0 in 64 bits.
    EXPECT_NE(random.between(Limits::min(), Limits::max()), random.between(Limits::min(), Limits::max()));
}

}  // namespace
}  // namespace moon::test
