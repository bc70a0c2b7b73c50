#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/core.h"
#include "core/storage.h"
#include "engine/engine.h"
#include "script/json.h"
#include "support/app/test_app.h"

// A page change that takes steps over time, and everyone else who changes the page meanwhile.
namespace moon::test {
namespace {

/// Page 2 sets x when it is shown. Each of its answers sets b and leads on by delayed steps of its own.
/// The way to it passes page 5, so that page 1 offers to go on from page 3.
constexpr std::string_view kCellar = R"([
  {"id": 1, "text": "Комната 1.", "answers": [{"id": 5, "text": "Дальше"}]},
  {"id": 5, "text": "Прихожая.", "answers": [{"id": 2, "text": "Дальше"}]},
  {"id": 2, "text": "Комната 2.", "answers": [
    {"calculate": true, "var_set": ["x", 7]},
    {"id": 3, "text": "Шагнуть", "var_set": ["b", 1]},
    {"id": 3, "text": "Уснуть", "blackout": true, "var_set": ["b", 1]},
    {"id": 3, "text": "Смотреть рекламу", "showAd": true, "var_set": ["b", 1]},
    {"id": 1, "text": "Сначала", "var_set": ["b", 1]}]},
  {"id": 3, "text": "Подвал.", "answers": [{"calculate": true, "var_set": ["c", 3]}, {"id": 1, "text": "Наверх"}]},
  {"id": 4, "text": "Чердак.", "answers": [{"calculate": true, "var_set": ["d", 4]}, {"id": 1, "text": "Вниз"}]}])";

/// A slot left on page 4.
constexpr std::string_view kSlot = R"({"pagesStack": [5, 2, 4], "vars": {"d": 4, "s": 1}})";

std::string varsOf(const Main& m) {
    const std::string vars = json::encode(m.variables.vars());
    return vars == "[]" ? "{}" : vars;
}

/// What a page change asked for in the middle of another one comes to, once that one has landed.
enum class Outcome {
    /// The landed page stays: a redraw that it made needless, or a key that waits.
    Stays,
    FirstPage,
    /// Page 1 with no variables left.
    Restart,
    FourthPage,
    /// The slot's page with the slot's variables.
    Slot,
};

struct Caller {
    std::string_view name;
    Outcome outcome;
    /// The rows and dialog answers from the side menu on, which take a person longer than most steps.
    std::vector<std::string_view> menuPath;
    std::function<void(TestApp&)> act = {};
    /// The row is offered only away from page 1.
    bool awayFromPageOne = false;
    bool musicOff = false;
};

/// As quickly as the menu and its dialogs let a person.
void fromTheMenu(TestApp& app, const std::vector<std::string_view>& path) {
    app.press(Key::Tab);
    app.wait(400ms);
    for (const std::string_view text : path) {
        app.tap(text);
        app.wait(700ms);
    }
}

void onATimer(TestApp& app, std::string_view call) {
    app.m().sandbox.runDeployLua("timers.after(1, function() " + std::string(call) + " end)");
    app.wait(1ms);
}

const Caller kCallers[] = {
    {.name = "the row Первая страница",
     .outcome = Outcome::FirstPage,
     .menuPath = {"Первая страница"},
     .awayFromPageOne = true},
    {.name = "the reset dialog's first page",
     .outcome = Outcome::FirstPage,
     .menuPath = {"Сбросить прогресс", "Перейти на первую страницу."}},
    {.name = "a confirmed reset",
     .outcome = Outcome::Restart,
     .menuPath = {"Сбросить прогресс", "Я хочу сбросить прогресс полностью.", "Сбросить прогресс"}},
    {.name = "music switched off", .outcome = Outcome::Stays, .menuPath = {"Настройки музыки", "Да"}},
    {.name = "music switched on",
     .outcome = Outcome::FirstPage,
     .menuPath = {"Настройки музыки", "Да"},
     .musicOff = true},
    {.name = "a font size", .outcome = Outcome::Stays, .menuPath = {"Размер шрифта", "Гигантский"}},
    {.name = "another language", .outcome = Outcome::Stays, .menuPath = {"Язык игры", "Deutsch"}},
    {.name = "a slot's load", .outcome = Outcome::Slot, .menuPath = {"Загрузить сохранение", "Привал", "Да"}},
    {.name = "a script's page 1",
     .outcome = Outcome::Restart,
     .act = [](TestApp& app) { onATimer(app, "showPage{id = 1}"); }},
    {.name = "a script's page 4",
     .outcome = Outcome::FourthPage,
     .act = [](TestApp& app) { onATimer(app, "showPage{id = 4}"); }},
    // The emergency console, the navigator and the editors ask for a page by its number.
    {.name = "a page by its number",
     .outcome = Outcome::FourthPage,
     .act = [](TestApp& app) { app.m().pipeline.showPage(AskedBy::Reader, 4); }},
    // A download, an update countdown and a form that closes draw the page on show again.
    {.name = "a redraw of the page on show",
     .outcome = Outcome::Stays,
     .act =
         [](TestApp& app) {
             app.m().pipeline.showPageNew(
                 AskedBy::Reader,
                 {.id = app.m().book.currentPage, .zr_transition = Arrival::Instant, .noCalc = true});
         }},
    {.name = "a turn",
     .outcome = Outcome::Stays,
     .act = [](TestApp& app) { app.turn(Orientation::Landscape); }},
    {.name = "the back key", .outcome = Outcome::Stays, .act = [](TestApp& app) { app.press(Key::Back); }},
};

/// A page change under way, from its first step until it has landed.
struct Step {
    std::string_view name;
    std::function<void(TestApp&)> begin;
    /// When the caller acts, from the beginning.
    Milliseconds into;
    PageId lands;
    std::string_view varsAfterwards;
    bool leavesTimeForTheMenu = true;
    bool onPageOne = false;
};

void toPageTwo(TestApp& app) {
    for (int room = 0; room < 2; ++room) {
        app.tap("Дальше");
        app.wait(1200ms);
    }
}

void tapOnPageTwo(TestApp& app, std::string_view answer) {
    toPageTwo(app);
    app.tap(answer);
}

void confirmTheReset(TestApp& app) {
    toPageTwo(app);
    fromTheMenu(app, {"Сбросить прогресс", "Я хочу сбросить прогресс полностью.", "Сбросить прогресс"});
}

void restartFromPageOne(TestApp& app) {
    tapOnPageTwo(app, "Шагнуть");
    app.wait(1200ms);
    app.press(Key::Back);
    app.wait(1200ms);
    app.tap("Начать с начала");
    app.tap("OK");
}

const Step kSteps[] = {
    {"a tap's lead", [](TestApp& app) { tapOnPageTwo(app, "Шагнуть"); }, 40ms, 3, R"({"b":1,"c":3,"x":7})",
     false},
    {"the leave delay", [](TestApp& app) { tapOnPageTwo(app, "Шагнуть"); }, 130ms, 3,
     R"({"b":1,"c":3,"x":7})", false},
    {"the leave delay of an answer to page 1", [](TestApp& app) { tapOnPageTwo(app, "Сначала"); }, 130ms, 1,
     "{}", false},
    {"a blackout", [](TestApp& app) { tapOnPageTwo(app, "Уснуть"); }, 200ms, 3, R"({"b":1,"c":3,"x":7})"},
    {"an ad's wait", [](TestApp& app) { tapOnPageTwo(app, "Смотреть рекламу"); }, 1500ms, 3,
     R"({"b":1,"c":3,"x":7})", false},
    {"an ad's reward", [](TestApp& app) { tapOnPageTwo(app, "Смотреть рекламу"); }, 2300ms, 3,
     R"({"b":1,"c":3,"x":7})", false},
    {"a restart", restartFromPageOne, 0ms, 1, "{}", false, true},
    {"a progress reset", confirmTheReset, 0ms, 1, "{}", false},
};

struct Expected {
    PageId page;
    std::string vars;
};

Expected expectedAfter(const Step& step, Outcome outcome) {
    const std::string landed(step.varsAfterwards);
    switch (outcome) {
        case Outcome::Stays: return {step.lands, landed};
        case Outcome::FirstPage: return {kFirstPage, landed};
        case Outcome::Restart: return {kFirstPage, "{}"};
        case Outcome::FourthPage: return {4, landed == "{}" ? R"({"d":4})" : R"({"b":1,"c":3,"d":4,"x":7})"};
        case Outcome::Slot: return {4, R"({"d":4,"s":1})"};
    }
    return {};
}

TEST(PageChanges, LandOneAfterAnotherEachWithTheVariablesOfItsOwnHistory) {
    for (const Step& step : kSteps) {
        for (const Caller& caller : kCallers) {
            if (!caller.menuPath.empty() && !step.leavesTimeForTheMenu) continue;
            if (caller.awayFromPageOne && step.onPageOne) continue;
            SCOPED_TRACE(testing::Message() << caller.name << " during " << step.name);

            AppSetup setup = singleBook(kCellar);
            setup.settings.booksWithBookmarks = {Edition::kGlassBeacon};
            setup.documents["story1001_save2_Привал"] = kSlot;
            TestApp app(setup);
            app.setReactionTime(0ms);
            app.m().profile.disableMusic.set(caller.musicOff);
            step.begin(app);
            app.wait(step.into);
            if (!app.m().pipeline.changeUnderWay()) {
                ADD_FAILURE() << "the step has ended before the caller acts";
                continue;
            }
            caller.menuPath.empty() ? caller.act(app) : fromTheMenu(app, caller.menuPath);
            app.wait(10s);

            Main& m = app.m();
            const Expected expected = expectedAfter(step, caller.outcome);
            EXPECT_EQ(m.book.currentPage, expected.page);
            EXPECT_EQ(varsOf(m), expected.vars);
            EXPECT_EQ(m.storage.loadNumber(m.book.key(book_key::currentPage)), expected.page);
            if (expected.page != kFirstPage) {
                EXPECT_EQ(m.history.top(), PageRef(expected.page));
            }
            EXPECT_FALSE(m.pipeline.changeUnderWay());
        }
    }
}

/// Page 3 turns the book's pages by itself from the moment it is shown, for as long as the book runs.
std::string loopingBook(std::string_view onShow) {
    return R"([
  {"id": 1, "text": "Комната 1.", "answers": [{"id": 3, "text": "В петлю"}]},
  {"id": 3, "text": "Петля.", "answers": [
    {"calculate": true, "lua_do": "function lua_do() )" +
           std::string(onShow) + R"( end"}, {"id": 1, "text": "Назад"}]},
  {"id": 4, "text": "Чердак.", "answers": [{"id": 1, "text": "Вниз"}]}])";
}

/// As `fromTheMenu`, but the test looks on from the last tap, as a page that the book shows a moment
/// later might replace the reader's.
void lastFromTheMenu(TestApp& app, const std::vector<std::string_view>& path) {
    fromTheMenu(app, {path.begin(), path.end() - 1});
    app.tap(path.back());
}

TEST(PageChanges, ABookThatTurnsItsOwnPagesInALoopLetsTheReaderThrough) {
    struct Way {
        std::string_view name;
        std::function<void(TestApp&)> take;
        bool forgetsThePages = false;
    };
    const Way ways[] = {
        {"the row Первая страница", [](TestApp& app) { lastFromTheMenu(app, {"Первая страница"}); }},
        {"Escape", [](TestApp& app) { app.press(Key::Escape); }},
        {"an answer of the page on show",
         [](TestApp& app) { app.tap(app.shows("Назад") ? "Назад" : "Вниз"); }},
        {"a confirmed reset",
         [](TestApp& app) {
             lastFromTheMenu(
                 app, {"Сбросить прогресс", "Я хочу сбросить прогресс полностью.", "Сбросить прогресс"});
         },
         true},
    };
    for (const std::string_view onShow :
         {"showPage{id = 3}", "timers.every(300, function() showPage{id = 4} end)"}) {
        for (const Way& way : ways) {
            SCOPED_TRACE(testing::Message() << way.name << " while page 3 runs " << onShow);
            TestApp app(singleBook(loopingBook(onShow)));
            app.setReactionTime(0ms);
            app.tap("В петлю");
            app.wait(3s);
            Main& m = app.m();
            ASSERT_NE(m.book.currentPage, kFirstPage);

            way.take(app);
            EXPECT_TRUE(app.waitUntil([&] { return m.book.currentPage == kFirstPage; }, 3s))
                << app.describeScreen();
            EXPECT_EQ(m.history.everVisited(3), !way.forgetsThePages);
        }
    }
}

}  // namespace
}  // namespace moon::test
