/*
 * Plays a string of choices on the app and sets the app up so that such runs are short and
 * repeatable. `visit` lets `act` spend choices until none are left: an alert takes the next one
 * first, then a gesture sign, and any other byte taps a text or picture. The screen is painted
 * after every step, so that drawing is exercised too. `FuzzedApp` shrinks the pictures and places
 * its downloads before it lets the app run.
 */
#include "fuzz/targets/visitor.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/content.h"
#include "platform/scene/detail/painter.h"
#include "script/lua.h"
#include "support/screen_search.h"

namespace moon::test {
namespace {

constexpr std::size_t kMostChoices = 24;
constexpr std::string_view kSmallPicture = "like.png";
constexpr std::string_view kShippedSound = "https://content.moon-scrolls.example/sounds/page.wav";

void turnDevice(TestApp& app) {
    const bool upright = app->scene.orientation() == Orientation::Portrait;
    app.turn(upright ? Orientation::Landscape : Orientation::Portrait);
}

void fillInputs(TestApp& app) {
    for (const TextInput& input : app.inputs()) input.setText("reader@example.com");
}

// Used after a restart as well as at the first start, so that the seed and the script limits hold
// in both cases. The limits come before the wait, during which scripts may run.
void tameAndRun(TestApp& app) {
    app.m().random.seed(1);
    app.m().lua.setLimits({.time = 200ms, .memory = 16 << 20, .heap = 64 << 20});
    app.wait(1500ms);
}

void restart(TestApp& app) {
    app.restart();
    tameAndRun(app);
}

struct Gesture {
    char sign;
    void (*make)(TestApp&);
};

constexpr Gesture kGestures[] = {
    {'.', [](TestApp& app) { app.wait(4s); }},
    {'<', [](TestApp& app) { app.press(Key::Back); }},
    {'[', [](TestApp& app) { app.press(Key::Tab); }},
    {']',
     [](TestApp& app) {
         // A swipe to the left that begins at the right edge of the screen.
         app.drag({app->scene.width() - 1, 300}, {100, 300});
     }},
    {'_', fillInputs},
    {'@', turnDevice},
    {'!', restart},
};

/// From the front to the back.
std::vector<Node> thingsToTap(const TestApp& app) {
    // The nodes come with the backmost first, hence the reversal below: "a" has to mean the
    // frontmost.
    std::vector<Node> things = nodesOnScreen(app->scene);
    std::erase_if(things, [](const Node& node) { return !node.as<Text>() && !node.as<Image>(); });
    std::reverse(things.begin(), things.end());
    return things;
}

/// Decoding the backgrounds would take half of a run's time.
void shrinkPhotos(const std::filesystem::path& bundle) {
    for (const std::string& name : Files({.bundle = bundle}).list(Directory::Bundle)) {
        if (!name.ends_with(".jpg")) continue;
        // The photo must go first, since a link cannot be created over an existing file. The
        // link's target is relative and is looked up in the link's own folder.
        std::filesystem::remove(bundle / name);
        std::filesystem::create_symlink(kSmallPicture, bundle / name);
    }
}

AppSetup forFuzzing(AppSetup setup) {
    setup.startTime = 0ms;
    // Spares each start the copying of the shipped books' content.
    setup.documents["sv_version"] = std::to_string(CURRENT_VERSION);
    return setup;
}

}  // namespace

void paintSmall(const TestApp& app) {
    constexpr double kScale = 1.0 / 8;
    const Scene& scene = app->scene;
    // An eighth of each side leaves a 64th of the pixels: 640 by 960 becomes 80 by 120.
    QImage frame((QSizeF(scene.width(), scene.height()) * kScale).toSize(), QImage::Format_RGB32);
    detail::paintScene(scene.stage(), frame);
}

void tapIfInReach(TestApp& app, const Node& node) {
    scrollIntoView(node);
    // Measured after scrolling. The tap goes to the middle of the visible part, because the middle
    // of the node itself may be covered or off the screen.
    if (const Bounds part = visiblePart(app->scene, node); !part.empty()) app.tapAt(part.center());
}

Visitor::Visitor(std::string_view choices) : choices_(choices.substr(0, kMostChoices)) {}

// Takes a byte even when `count` is 0, which lets `visit` come to an end. Bytes below "a" wrap
// round: "A" is 224, so it gives 4 for a count of 5. With no choices left the answer is 0.
std::size_t Visitor::choose(std::size_t count) {
    if (choices_.empty()) return 0;
    const auto choice = static_cast<unsigned char>(choices_.front() - 'a');
    choices_.remove_prefix(1);
    return count == 0 ? 0 : choice % count;
}

void Visitor::visit(TestApp& app) {
    paintSmall(app);
    while (!choices_.empty()) {
        act(app);
        paintSmall(app);
    }
}

void Visitor::act(TestApp& app) {
    if (const Alert* alert = app.alert()) {
        // A copy, so that the chosen button outlives the alert it came from.
        const auto buttons = alert->buttons;
        const std::size_t button = choose(buttons.size());
        return buttons.empty() ? app.dismissAlert() : app.answerAlert(buttons[button]);
    }
    // Needs a choice to be left, which the loop in `visit` ensures.
    if (const auto* gesture = std::ranges::find(kGestures, choices_.front(), &Gesture::sign);
        gesture != std::end(kGestures)) {
        choices_.remove_prefix(1);
        return gesture->make(app);
    }
    const std::vector<Node> things = thingsToTap(app);
    const std::size_t chosen = choose(things.size());
    if (!things.empty()) tapIfInReach(app, things[chosen]);
}

FuzzedApp::FuzzedApp(AppSetup setup) : TestApp(forFuzzing(std::move(setup))) {
    Files& files = platform().files;
    const auto download = [&](std::string_view link, std::string_view shipped) {
        // Stores the shipped file in both folders under the name derived from the link, so that
        // the link counts as downloaded.
        for (const Directory directory : {Directory::Documents, Directory::Temporary}) {
            EXPECT_TRUE(files.copy(Directory::Bundle, shipped, directory, nameForImages(link)));
        }
    };
    shrinkPhotos(directories().bundle);
    download(kPicture, kSmallPicture);
    download(kSound, "super_vault/" + nameForImages(kShippedSound) + ".txt");
    tameAndRun(*this);
}

}  // namespace moon::test
