/*
 * Plays the shipped books from their first page by tapping answers by caption and judging by what
 * the screen then shows. Recorded paths come from one JSON file per book and run once per book and
 * language, with a new app for each path. Two further tests look at the first page in both
 * orientations and at a name typed in by the reader.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "presentation/page/page_screen.h"
#include "script/json.h"
#include "script/lua.h"
#include "support/app/test_app.h"
#include "support/project_paths.h"

namespace moon::test {
namespace {

using Reading = std::tuple<BookId, std::string>;

/// After a blackout the answers are drawn while the page change still swallows taps.
constexpr Milliseconds kPageChange = 500ms;

class Walkthroughs : public testing::TestWithParam<Reading> {
protected:
    Table endings() {
        // Book 1001 reads tests/content/walkthroughs/1001.json.
        std::ifstream file(sourceDir() / "tests/content/walkthroughs" / (std::to_string(book) + ".json"));
        std::ostringstream text;
        text << file.rdbuf();
        return json::decode(lua, text.str()).asTable();
    }

    AppSetup setup() const {
        AppSetup setup = shippedBook();
        setup.edition = Edition::singleBook(book);
        setup.system.preferredLanguage = language;
        return setup;
    }

    const BookId book = std::get<BookId>(GetParam());
    const std::string language = std::get<std::string>(GetParam());
    // endings() decodes into this state, which lasts as long as the test.
    Lua lua;
};

// A script error would open a dialog, which takes the next tap.
TEST_P(Walkthroughs, LeadToEveryEndingOffline) {
    const Table walkthroughs = endings();
    // A file with too few paths would otherwise let the loop pass having tested little or nothing.
    ASSERT_GT(walkthroughs.size(), 2);
    for (const Value& walkthrough : walkthroughs) {
        const std::string ending = walkthrough["ending"][language].textForm();
        SCOPED_TRACE(ending);
        TestApp app(setup());
        for (const Value& tap : walkthrough["taps"].asTable()) {
            const std::string caption = tap[language].textForm();
            // Ends the whole test, since the later taps of a path depend on this one.
            ASSERT_TRUE(app.waitFor(caption)) << caption << '\n' << app.describeScreen();
            app.wait(kPageChange);
            // Rounds and adds a spare second: 2.4 waits 3 s, 2.5 waits 4 s, and 0 still waits 1 s.
            if (const auto seconds = tap["wait"].asNumber()) app.wait(1s * std::lround(*seconds + 1));
            app.tap(caption);
        }
        EXPECT_TRUE(app.waitFor(ending)) << app.describeScreen();
        // After the last tap no further tap is left to fail on an error dialog, so the screen is
        // searched for one.
        EXPECT_FALSE(app.shows("Lua")) << app.describeScreen();
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedBooks, Walkthroughs,
                         testing::Combine(testing::Values(1001, 1002, 1003), testing::Values("ru", "en")),
                         [](const testing::TestParamInfo<Reading>& reading) {
                             // Gives names such as 1001ru; gtest wants them unique and without
                             // punctuation.
                             return std::to_string(std::get<0>(reading.param)) + std::get<1>(reading.param);
                         });

struct FirstAnswer {
    BookId book;
    const char* ru;
    const char* en;
};

constexpr FirstAnswer kFirstAnswers[] = {
    {1001, "Сесть на паром", "Board the ferry"},
    {1002, "Принять вахту", "Take the watch"},
    {1003, "Надеть котелок", "Put on your bowler"},
};

// The pictures of a first page are as tall as three fifths of its width, which in landscape is the
// whole screen.
TEST(ShippedBooks, OpenInLandscapeOnTheStoryAndItsFirstAnswer) {
    for (const auto& [book, ru, en] : kFirstAnswers) {
        // The element type is deduced from the first pair, so that one is spelled out; bare braces
        // alone give no type.
        for (const auto& [language, caption] : {std::pair{"ru", ru}, {"en", en}}) {
            SCOPED_TRACE(caption);
            AppSetup setup = shippedBook();
            setup.edition = Edition::singleBook(book);
            setup.system.preferredLanguage = language;
            setup.orientation = Orientation::Landscape;
            TestApp app(setup);
            const PageView& view = app.m().page.view();
            const Bounds shown = view.scrollView.contentBounds();
            // The bottom edge of the visible part lies below the caption, so the answer can be
            // read without scrolling.
            EXPECT_GT(shown.bottom, app.findText(caption).contentBounds().bottom) << app.describeScreen();
            EXPECT_GT(shown.bottom, view.pieces.back().contentBounds().top);
            EXPECT_EQ(view.containerShift.children().size(), 0U);

            app.turn(Orientation::Portrait);
            // The view is asked for again, as `view` was taken before the turn.
            EXPECT_GT(app.m().page.view().containerShift.children().size(), 1U);
        }
    }
}

TEST(GlassBeacon, TheReaderNamesTheCat) {
    TestApp app(shippedBook());
    for (const char* caption :
         {"Сесть на паром", "«Плановая протирка стёкол»", "Смотреть вперёд", "Сойти на берег", "На маяк",
          "«Это бутылочный бой, мальчик»", "Осмотреться", "Познакомиться с котом"}) {
        app.tap(caption);
    }
    // front() on an empty list is undefined, so the test stops here if no input appears.
    ASSERT_TRUE(app.waitUntil([&] { return !app.inputs().empty(); }));
    app.wait(kPageChange);
    // The blanks around the name must be gone when the page quotes it.
    app.fillIn(app.inputs().front(), " Фитиль ");
    app.tap("Так и записать");
    EXPECT_TRUE(app.shows("— Фитиль, — прочёл он."));
    app.tap("Погладить кота и встать");
    EXPECT_TRUE(app.shows("кот по имени Фитиль"));
}

}  // namespace
}  // namespace moon::test
