#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/open_book.h"
#include "engine/pipeline.h"
#include "engine/sandbox/sandbox.h"
#include "engine/variables.h"
#include "platform/random.h"
#include "presentation/answers/answer_list.h"
#include "support/app/test_app.h"
#include "support/project_paths.h"

namespace moon::test {
namespace {

/// After a blackout the answers are drawn while the page change still swallows taps.
constexpr Milliseconds kPageChange = 500ms;
/// Longer than any timer that locks an answer of the shipped books.
constexpr Milliseconds kLongestTimer = 25s;
/// Draws the same lots at every visit of a sight, so that the walk is the same in every run.
constexpr double kSeed = 7;

/// Where a reader is: the page, the answers on show there by their own texts, and the local
/// variables, on which the answers further on depend.
struct Sight {
    PageId page = kFirstPage;
    std::vector<std::string> answers;
    std::set<std::string> variables;

    bool operator==(const Sight&) const = default;
    bool operator<(const Sight& other) const {
        return std::tie(page, answers, variables) < std::tie(other.page, other.answers, other.variables);
    }
};

/// Taps through a book until every page that an answer leads to has been seen and every answer that
/// showed has been tapped, from wherever it showed first. To try another answer the app starts again
/// on the files that it stored at that sight. Sights that are new come first, so that the walk goes
/// deep before it goes wide.
class BookWalk {
public:
    BookWalk(TestApp& app, std::function<void()> look) : app_(app), look_(std::move(look)) { learnTheBook(); }

    void walk() {
        app_->random.seed(kSeed);
        arrive();
        while (const std::optional<std::size_t> next = nextPlace()) {
            if (*next != here_) goTo(*next);
            follow(places_[*next].takeAnswer(untapped_));
        }
    }

    std::set<PageId> unseenPages() const {
        std::set<PageId> unseen;
        std::ranges::set_difference(ledTo_, seen_, std::inserter(unseen, unseen.end()));
        return unseen;
    }

private:
    using Files = std::map<std::filesystem::path, std::string>;
    using Tap = std::pair<PageId, std::string>;

    struct ShownAnswer {
        std::string own;
        std::string caption;
    };

    struct Place {
        Sight sight;
        Files files;
        std::vector<std::string> untried;

        bool offers(const std::set<Tap>& taps) const {
            return std::ranges::any_of(untried, [&](const std::string& own) {
                return taps.contains({sight.page, own});
            });
        }
        /// One that has not been tapped anywhere yet, if there is one.
        std::string takeAnswer(const std::set<Tap>& untapped) {
            auto answer = std::ranges::find_if(untried, [&](const std::string& own) {
                return untapped.contains({sight.page, own});
            });
            if (answer == untried.end()) answer = untried.begin();
            std::string own = *answer;
            untried.erase(answer);
            return own;
        }
    };

    void learnTheBook() {
        const Pages& pages = app_.m().book.pages();
        ledTo_.insert(kFirstPage);
        for (PageId id = kFirstPage; pages.has(id); ++id) {
            for (const Answer& answer : pages.page(id).answers()) {
                if (answer.has(field::timer)) timed_.insert(answer.text());
                const std::optional<int> target = answer.get(field::id).toInt();
                if (target && *target != id && pages.has(*target)) ledTo_.insert(*target);
            }
        }
    }

    std::vector<ShownAnswer> shownAnswers() const {
        const Value drawn = app_.m().sandbox.runDeployLua(R"(function list()
            local shown = {}
            for i, button in ipairs(answers_objects) do shown[i] = {button.text.real_text, button.text.text} end
            return shown
        end)",
                                                          "list");
        std::vector<ShownAnswer> answers;
        for (const Value& answer : drawn.asTable()) {
            std::string own = answer[1].textForm();
            if (!own.empty() && !own.starts_with(kSpacerText)) answers.push_back({own, answer[2].textForm()});
        }
        return answers;
    }

    Sight sight() const {
        Sight sight{.page = app_.m().book.currentPage.value_or(0)};
        for (const ShownAnswer& answer : shownAnswers()) sight.answers.push_back(answer.own);
        for (const auto& [name, value] : app_.m().variables.vars().entries()) {
            sight.variables.insert(name.textForm() + '=' + value.textForm());
        }
        return sight;
    }

    void settle() {
        const Pipeline& pipeline = app_.m().pipeline;
        EXPECT_TRUE(
            app_.waitUntil([&] { return !pipeline.changeUnderWay() && !pipeline.transitionInProgress(); }));
        app_.wait(kPageChange);
        while (app_.alert()) app_.dismissAlert();
        for (const TextInput& input : app_.inputs()) app_.fillIn(input, "Фитиль");
    }

    void arrive() {
        settle();
        look_();
        Sight sight = this->sight();
        seen_.insert(sight.page);
        for (const std::string& own : sight.answers) {
            if (!tapped_.contains({sight.page, own})) untapped_.insert({sight.page, own});
        }
        const auto [known, isNew] = index_.try_emplace(sight, places_.size());
        here_ = known->second;
        if (!isNew) return;
        std::vector<std::string> untried = sight.answers;
        places_.push_back({.sight = std::move(sight), .files = storedFiles(), .untried = std::move(untried)});
    }

    bool done() const { return untapped_.empty() && unseenPages().empty(); }

    std::optional<std::size_t> nextPlace() const {
        if (done()) return std::nullopt;
        for (const bool onlyNewTaps : {true, false}) {
            const auto fits = [&](const Place& place) {
                return onlyNewTaps ? place.offers(untapped_) : !place.untried.empty();
            };
            if (fits(places_[here_])) return here_;
            for (std::size_t place = places_.size(); place-- > 0;) {
                if (fits(places_[place])) return place;
            }
        }
        return std::nullopt;
    }

    /// The documents but the downloaded pictures and sounds, which never change.
    Files storedFiles() const {
        Files files;
        for (const auto& file : std::filesystem::directory_iterator(app_.directories().documents)) {
            if (isDownload(file.path())) continue;
            std::ifstream stored(file.path(), std::ios::binary);
            files.emplace(file.path(), std::string(std::istreambuf_iterator<char>(stored), {}));
        }
        return files;
    }

    static bool isDownload(const std::filesystem::path& file) {
        return file.filename().string().starts_with("http");
    }

    void goTo(std::size_t place) {
        for (const auto& file : std::filesystem::directory_iterator(app_.directories().documents)) {
            if (!isDownload(file.path())) std::filesystem::remove(file.path());
        }
        for (const auto& [file, text] : places_[place].files) std::ofstream(file, std::ios::binary) << text;
        app_.crashAndRestart();
        app_->random.seed(kSeed);
        arrive();
        ASSERT_EQ(places_[here_].sight, places_[place].sight);
    }

    /// False when there is nothing to tap: an input stands where its answer's caption would be.
    bool tapAnswer(const std::string& own) {
        for (const ShownAnswer& answer : shownAnswers()) {
            if (answer.own != own || !app_.findText(answer.caption)) continue;
            app_.tap(answer.caption);
            return true;
        }
        return false;
    }

    void follow(const std::string& own) {
        const Tap tap{places_[here_].sight.page, own};
        untapped_.erase(tap);
        tapped_.insert(tap);
        if (!tapAnswer(own)) return;
        arrive();
        if (!timed_.contains(own)) return;
        // Tapped again once its timer has run out.
        app_.wait(kLongestTimer);
        if (tapAnswer(own)) arrive();
    }

    TestApp& app_;
    std::function<void()> look_;
    std::set<std::string> timed_;
    std::set<PageId> ledTo_;
    std::set<PageId> seen_;
    std::set<Tap> tapped_;
    std::set<Tap> untapped_;
    std::vector<Place> places_;
    std::map<Sight, std::size_t> index_;
    std::size_t here_ = 0;
};

struct Reading {
    BookId book;
    const char* language;
};

AppSetup inLandscape(const Reading& reading) {
    AppSetup setup = shippedBook();
    setup.edition = Edition::singleBook(reading.book);
    setup.system.preferredLanguage = reading.language;
    setup.orientation = Orientation::Landscape;
    // The guide for authors ships to the stand-in server, not in the bundle.
    if (reading.book == 1004) {
        for (const char* part : {"", "name", "cover"}) {
            const std::string name = "story1004" + std::string(part);
            std::ifstream file(binaryDir() / "stand-in-books" / name, std::ios::binary);
            setup.vault[name] = std::string(std::istreambuf_iterator<char>(file), {});
        }
    }
    return setup;
}

class EveryPage : public testing::TestWithParam<Reading> {};

// The app refuses a page under the fullscreen setting in landscape, so no shipped book may set it.
TEST_P(EveryPage, ReadsInLandscape) {
    TestApp app(inLandscape(GetParam()));
    BookWalk walk(app, [&] {
        EXPECT_FALSE(app.shows("не поддерживает ландшафтный режим")) << "page " << *app.m().book.currentPage;
    });
    walk.walk();
    EXPECT_THAT(walk.unseenPages(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(ShippedBooks, EveryPage,
                         testing::Values(Reading{1001, "ru"}, Reading{1001, "en"}, Reading{1002, "ru"},
                                         Reading{1002, "en"}, Reading{1003, "ru"}, Reading{1003, "en"},
                                         Reading{1004, "ru"}),
                         [](const testing::TestParamInfo<Reading>& reading) {
                             return std::to_string(reading.param.book) + reading.param.language;
                         });

}  // namespace
}  // namespace moon::test
