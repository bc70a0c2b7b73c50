/*
 * Picks weighted random actions and plays them on the app, then judges whether a person could
 * still get out of where they led. Each act deals first with an exit or a system alert, and
 * otherwise rolls for a habit, notes it in the trail and pauses. Taps aim at the centres of
 * visible texts and pictures, gathered from the scene anew each time. The choices come from one
 * seeded source, so any added or reordered roll changes every run that follows from a seed.
 */
#include "restless_user.h"

#include "core/screen_metrics.h"
#include "core/ui/dialogs.h"
#include "engine/pipeline.h"
#include "online/catalogue/catalogue.h"
#include "shell/busy_lock.h"
#include "shell/main_menu.h"

namespace moon::test {
namespace {

constexpr std::size_t kTrailLength = 25;
// Attempts in findsAWayOut, which waits 3 s before each check: 180 s of the app's time in all.
constexpr int kPatience = 60;

/// Hasty, so that actions land in the middle of animations, or calm.
constexpr Milliseconds kPauses[] = {0ms, 40ms, 120ms, 300ms, 600ms, 600ms, 1200ms, 1200ms};

// Ordinary words stand beside commands and scripts, some of them broken on purpose, such as "?
// [2," with its bracket left open.
constexpr std::string_view kTexts[] = {
    "",
    "Слово",
    "two words\nand a line",
    "1001",
    "../x",
    "reader@example.com",
    "secret",
    "!2",
    "!999",
    "var add [\"gold\", 1]",
    "? [2,",
    "run [1]",
    "copy all 1",
    "clear page",
    "timer [\"t\", 2]",
    "update [1, 0]",
    "function lua_do() showPage{id = 2} end",
    "function lua_if() error('no') end",
    "calculate;\nmerge",
};

// A hidden node hides its whole subtree. A parent is added before its children, which gives the
// order from back to front that tapSomething and tryToLeave rely on. A text whose centre lies off
// the screen is left out.
void collectLandmarks(const Node& node, const Bounds& screen, std::vector<Point>& places) {
    if (!node.shown()) return;
    const Point center = node.contentBounds().center();
    if ((node.as<Text>() || node.as<Image>()) && screen.contains(center)) places.push_back(center);
    for (const Node& child : node.as<Group>().children()) collectLandmarks(child, screen, places);
}

}  // namespace

// Both sources of chance take the seed, the user's dice and the app's own, as either one alone
// could make a run differ.
RestlessUser::RestlessUser(TestApp& app, StandInServer& server, int seed)
    : app_(app), server_(server), dice_(seed) {
    app_.setReactionTime(0ms);
    app_->random.seed(seed);
}

void RestlessUser::act() {
    struct Habit {
        int percent;
        const char* name;
        void (RestlessUser::*action)();
    };
    // The percentages must add up to 100. The loop that picks a habit doesn't check for the end of
    // the table, so a smaller sum would let a high roll run past it.
    static constexpr Habit kHabits[] = {
        {54, "tap", &RestlessUser::tapSomething},
        {7, "stray tap", &RestlessUser::tapAnywhere},
        {7, "drag", &RestlessUser::drag},
        {3, "edge swipe", &RestlessUser::swipeFromEdge},
        {1, "long press", &RestlessUser::pressLong},
        {4, "wheel", &RestlessUser::turnWheel},
        {5, "escape", &RestlessUser::goBack},
        {4, "tab", &RestlessUser::openMenu},
        {8, "type", &RestlessUser::type},
        {2, "turn", &RestlessUser::turnWindow},
        {2, "wait", &RestlessUser::waitLong},
        {2, "server fault", &RestlessUser::upsetServer},
        {1, "restart", &RestlessUser::restart},
    };

    // An app that has asked to exit is started again, and an alert is answered before anything
    // else is touched. Neither case rolls for a habit.
    if (app_->system.exitRequested()) {
        app_.restart();
    } else if (const Alert* alert = app_.alert()) {
        const std::string button = anyOf(alert->buttons);
        note("answer " + button + " to " + alert->title);
        app_.answerAlert(button);
    } else {
        // A roll of 60 leaves 6 after the 54 of "tap", then -1 after the 7 of "stray tap", and so
        // picks the stray tap.
        int roll = dice_.between(1, 100);
        const Habit* habit = kHabits;
        while ((roll -= habit->percent) > 0) ++habit;
        note(habit->name);
        (this->*habit->action)();
    }
    // 600 and 1200 ms stand twice in kPauses, so half of the picks are calm ones.
    app_.wait(anyOf(kPauses));
}

void RestlessUser::tapSomething() {
    const std::vector<Point> places = landmarks();
    if (places.empty()) return;
    // Later ones lie in front, where they are likelier to be within reach.
    const auto any = [&] { return dice_.between<std::size_t>(0, places.size() - 1); };
    // The higher of two rolls wins. Among 10 places the last is taken 19 times in 100 and the
    // first only once.
    const std::size_t first = any();
    app_.tapAt(places[std::max(first, any())]);
}

void RestlessUser::tapAnywhere() {
    app_.tapAt(anyPlace());
}

void RestlessUser::drag() {
    const Point from = anyPlace();
    app_.fling(from, anyPlace());
}

void RestlessUser::swipeFromEdge() {
    const Point to = anyPlace();
    // Starts 2 units inside the left or right edge, at the height where it ends, so the swipe is
    // level.
    app_.drag({dice_.between(0, 1) == 0 ? 2 : app_->scene.width() - 2, to.y}, to);
}

void RestlessUser::pressLong() {
    if (const auto places = landmarks(); !places.empty()) app_.longPressAt(anyOf(places));
}

void RestlessUser::turnWheel() {
    const Point place = anyPlace();
    app_.wheel(place, dice_.between(-600, 900));
}

void RestlessUser::goBack() {
    app_.press(Key::Escape);
}

void RestlessUser::openMenu() {
    app_.press(Key::Tab);
}

void RestlessUser::type() {
    const std::vector<TextInput> inputs = app_.inputs();
    if (inputs.empty()) return tapSomething();
    const TextInput input = anyOf(inputs);
    // A box of a page that is leaving closes when it is touched, which is no fault.
    input.focus();
    // Without the focus nothing is typed, and the trail says so.
    if (!app_->scene.keyboardFocus()) return note("closed");
    const std::string_view text = anyOf(kTexts);
    note(std::string(text));
    app_.fillIn(input, text);
}

void RestlessUser::turnWindow() {
    // Mostly back to portrait, in which more can be reached.
    const bool toLandscape = app_->scene.orientation() == Orientation::Portrait && dice_.between(0, 1) == 0;
    app_.turn(toLandscape ? Orientation::Landscape : Orientation::Portrait);
}

void RestlessUser::waitLong() {
    app_.wait(Seconds(dice_.between(2, 15)));
}

void RestlessUser::upsetServer() {
    constexpr Fault kFaults[] = {Fault::Drop, Fault::Unavailable, Fault::Garble, Fault::HalfBody,
                                 Fault::Hold};
    // The earlier trouble is cleared before the next fault is injected, so that faults don't pile
    // up over a visit.
    server_.heal();
    server_.release("");
    const Fault fault = anyOf(kFaults);
    server_.inject(fault, "", dice_.between(0, 5));
}

void RestlessUser::restart() {
    app_.crashAndRestart();
    // The new seed comes from the seeded dice, so a run can still be repeated after a restart.
    app_->random.seed(dice_.fraction());
}

// The server is healed first, so that a fault injected earlier doesn't count against the app. An
// app that asks to exit also counts as a way out.
bool RestlessUser::findsAWayOut() {
    server_.heal();
    server_.release("");
    for (int attempt = 0; attempt < kPatience; ++attempt) {
        app_.wait(3s);
        if (atHome() || app_->system.exitRequested()) return true;
        tryToLeave(attempt);
    }
    return false;
}

// Alerts, messages and a locked menu rule out being home, whatever lies behind them. After that
// the main menu will do, or the shelves with no page view, or a page that is shown, not gone and
// free to change.
bool RestlessUser::atHome() const {
    const Main& m = app_.m();
    if (app_.alert() || m.dialogs.activeMessage() || m.busy.menuLock()) return false;
    if (m.mainMenu.menuGroup.shown() || (m.catalogue.booksGroup.shown() && !m.pipeline.view())) return true;
    if (!m.pipeline.view().shown() || m.pipeline.draw().gone() || !m.pipeline.canIShowPage()) return false;
    // Follows each yes from canIShowPage, while a no returns before it, so the two calls stay
    // paired.
    m.pipeline.nowAllCanShowPage();
    return true;
}

void RestlessUser::tryToLeave(int attempt) {
    if (app_.alert()) return app_.dismissAlert();
    // Attempts 0, 4, 8 and so on press Escape. The three between them scroll and tap.
    if (attempt % 4 == 0) return goBack();
    // The way out of a dialog or a window is among what was drawn last, perhaps below the screen's edge.
    app_.wheel(app_->scene.center(), 10'000);
    const std::vector<Point> places = landmarks();
    // Counts from the end of the list, so 1 is the frontmost place. With 4 places and a roll of 5
    // this attempt taps nothing.
    const auto fromFront = dice_.between<std::size_t>(1, 6);
    if (places.size() >= fromFront) app_.tapAt(places[places.size() - fromFront]);
}

Point RestlessUser::anyPlace() {
    return {dice_.fraction() * app_->scene.width(), dice_.fraction() * app_->scene.height()};
}

std::vector<Point> RestlessUser::landmarks() const {
    std::vector<Point> places;
    collectLandmarks(app_.root(), {0, 0, app_->scene.width(), app_->scene.height()}, places);
    return places;
}

void RestlessUser::note(std::string action) {
    // Drops the oldest entry at 25, so that a failure message shows just the steps that led up to
    // it.
    if (trail_.size() == kTrailLength) trail_.erase(trail_.begin());
    trail_.push_back(std::move(action));
}

std::string RestlessUser::trail() const {
    std::string text = "The latest actions:";
    for (const std::string& action : trail_) text += " [" + action + "]";
    return text + "\n";
}

}  // namespace moon::test
