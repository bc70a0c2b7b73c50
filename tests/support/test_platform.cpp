/*
 * Plays the person and the passing time for a Platform under test. An action finds its node among
 * those on the screen, scrolls it into view and sends touches or keys to the scene; if that cannot
 * be done, it records a test failure with a description of the screen. Waiting moves the manual
 * clock from one due timer to the next and settles HTTP after each step. An open alert keeps input
 * from the scene until it is answered or dismissed. Completed actions end in afterAction, where a
 * subclass can let its app react.
 */
#include "support/test_platform.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/scene/detail/painter.h"
#include "platform/window/window.h"
#include "support/http/test_server.h"
#include "support/screen_search.h"

namespace moon::test {
namespace {

// A sliding finger reports one move per step, so a slide of 200 ms makes 20 moves.
constexpr Milliseconds kFingerStep = 10ms;
constexpr Milliseconds kFingerRest = 150ms;

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

/// What a person can read of a node.
std::string readableText(const Node& node) {
    const auto input = node.as<TextInput>();
    if (!input) return node.as<Text>().text();
    if (input.text().empty()) return input.placeholder();
    // A secure input reads as nothing once it is filled, so no search can find a password by its
    // text.
    return input.secure() ? "" : input.text();
}

/// The frontmost node that reads `text`, or else the frontmost that holds it.
Node findReadable(const std::vector<Node>& nodes, std::string_view text) {
    Node partial;
    // The nodes come from back to front, so walking backwards meets the frontmost first. A partial
    // match is only remembered, because a whole match further back still wins: a search for "Play"
    // passes over "Play again" in front and takes "Play" behind it.
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
        const std::string readable = readableText(*node);
        if (readable.empty()) continue;
        if (readable == text) return *node;
        if (!partial && contains(readable, text)) partial = *node;
    }
    return partial;
}

}  // namespace

// The initializers rely on the order of the members in the class: options_ and dir_ come before
// directories_, which reads both.
TestPlatform::TestPlatform(TestPlatformOptions options)
    : options_(std::move(options)),
      directories_{.bundle = options_.bundle.empty() ? dir() / "bundle" : options_.bundle,
                   .documents = dir() / "documents",
                   .temporary = dir() / "temporary"} {
    if (options_.bundle.empty()) std::filesystem::create_directory(directories_.bundle);
    startPlatform();
}

TestPlatform::~TestPlatform() = default;

void TestPlatform::startPlatform() {
    // Records the link and reports success, so no browser opens during a test.
    const auto openUrl = [this](const std::string& url) {
        openedUrls_.push_back(url);
        return true;
    };
    platform_ = std::make_unique<Platform>(PlatformOptions{
        .clock = clock_,
        .directories = directories_,
        .system = {.info = options_.system, .openUrl = openUrl},
        .http = {.isolated = true},
        .secrets = secrets_,
        .orientation = options_.orientation,
    });
}

// The orientation is read first because the scene goes away with the platform. The old platform
// ends before the new one starts, so the two never share the directories at the same time. The new
// one gets the store that secrets_ points to by then, which is how loseSecretsOnRestart takes
// effect.
void TestPlatform::restartPlatform() {
    options_.orientation = platform_->scene.orientation();
    platform_.reset();
    startPlatform();
}

void TestPlatform::wait(Milliseconds time) {
    const Milliseconds end = clock_.elapsed() + time;
    // Requests already under way are settled first, so timers that their answers start still count
    // within this wait.
    settle(platform_->http);
    while (stepUntil(end)) {
    }
}

bool TestPlatform::waitUntil(const std::function<bool()>& done, Milliseconds limit) {
    const Milliseconds end = clock_.elapsed() + limit;
    settle(platform_->http);
    while (!done()) {
        // The last step has moved the clock to the limit and run what was due there, so the
        // condition gets one more chance.
        if (!stepUntil(end)) return done();
    }
    return true;
}

bool TestPlatform::waitFor(std::string_view text, Milliseconds limit) {
    return waitUntil([&] { return shows(text); }, limit);
}

/// Runs the next timers that are due by `end`. When there are none, moves the clock there and says false.
bool TestPlatform::stepUntil(Milliseconds end) {
    const auto due = platform_->timers.nextDue();
    const bool hasWork = due && *due <= end;
    // At 100 ms with an end of 500 ms and a timer due at 130 ms, the clock advances by 30 ms and
    // the result is true. If nothing else is due by the end, the next call advances by 370 ms and
    // says false. An overdue timer would give a negative step, which the lower bound of zero
    // prevents.
    clock_.advance(std::max((hasWork ? *due : end) - clock_.elapsed(), 0ms));
    platform_->timers.runDue();
    settle(platform_->http);
    return hasWork;
}

bool TestPlatform::shows(std::string_view text) const {
    return std::ranges::any_of(visibleTexts(),
                               [&](const std::string& shown) { return contains(shown, text); });
}

std::vector<std::string> TestPlatform::visibleTexts() const {
    std::vector<std::string> texts;
    for (const Node& node : nodesOnScreen(platform_->scene)) texts.push_back(readableText(node));
    // The frontmost alert lies over the scene, so its texts come last. Alerts beneath it are not
    // listed.
    if (const Alert* front = alert()) {
        texts.insert(texts.end(), {front->title, front->message});
        texts.insert(texts.end(), front->buttons.begin(), front->buttons.end());
    }
    std::erase(texts, "");
    return texts;
}

std::string TestPlatform::describeScreen() const {
    std::string description = alert() ? "On the screen, ending with an open alert:\n" : "On the screen:\n";
    for (const Node& node : nodesOnScreen(platform_->scene)) {
        if (const auto image = node.as<Image>())
            description += "  [" + image.file().filename().string() + "]\n";
    }
    for (const std::string& text : visibleTexts()) description += "  \"" + text + "\"\n";
    return description;
}

Text TestPlatform::findText(std::string_view text) const {
    auto nodes = nodesOnScreen(platform_->scene);
    // Nodes that are not texts are dropped before the search; otherwise one of them could win with
    // a whole match and end as a gone handle.
    std::erase_if(nodes, [](const Node& node) { return !node.as<Text>(); });
    return findReadable(nodes, text).as<Text>();
}

Image TestPlatform::findImage(std::string_view fileName) const {
    Image frontmost;
    for (const Node& node : nodesOnScreen(platform_->scene)) {
        // Later nodes lie further in front, so the last match is kept. The name must match in
        // full, with its extension.
        if (const auto image = node.as<Image>(); image && image.file().filename() == fileName)
            frontmost = image;
    }
    return frontmost;
}

std::vector<TextInput> TestPlatform::inputs() const {
    std::vector<TextInput> found;
    for (const Node& node : nodesOnScreen(platform_->scene)) {
        if (const auto input = node.as<TextInput>()) found.push_back(input);
    }
    // Inputs at the same height keep their order from back to front, because the sort is stable.
    std::ranges::stable_sort(found, {}, [](const TextInput& input) { return input.contentBounds().top; });
    return found;
}

// Paints a whole frame on each call, at one pixel per scene unit. The place is cut to whole
// pixels, so x = 10.9 reads column 10, and the channels are scaled from 0..255 to 0..1, so 51
// becomes 0.2.
Color TestPlatform::pixelAt(Point place) const {
    const Scene& scene = platform_->scene;
    QImage frame(QSizeF(scene.width(), scene.height()).toSize(), QImage::Format_RGB32);
    detail::paintScene(scene.stage(), frame);
    const QColor color = frame.pixelColor(static_cast<int>(place.x), static_cast<int>(place.y));
    return {color.red() / 255.0, color.green() / 255.0, color.blue() / 255.0};
}

void TestPlatform::saveFrame(const std::filesystem::path& file) const {
    EXPECT_TRUE(saveScreenshot(*platform_, file)) << "Cannot write " << file;
}

void TestPlatform::tap(std::string_view text) {
    // With an alert open the text has to be the whole label of a button; a part of it, which is
    // enough for a node, fails here.
    if (alert()) return answerAlert(text);
    if (const auto place = reach(findReadable(nodesOnScreen(platform_->scene), text), text)) tapAt(*place);
}

void TestPlatform::tapImage(std::string_view fileName) {
    if (const auto place = reach(findImage(fileName), fileName)) tapAt(*place);
}

void TestPlatform::tap(const Node& node) {
    if (const auto place = reach(node, "the node")) tapAt(*place);
}

void TestPlatform::tapAt(Point place) {
    touchAndLift(place, 0ms);
}

// Looks among texts only, so unlike a tap it does not find an input by its content or placeholder.
void TestPlatform::longPress(std::string_view text, Milliseconds time) {
    if (const auto place = reach(findText(text), text)) touchAndLift(*place, time);
}

void TestPlatform::longPressAt(Point place, Milliseconds time) {
    touchAndLift(place, time);
}

void TestPlatform::drag(Point from, Point to, Milliseconds time) {
    if (!reachesScene()) return;
    slide(from, to, time);
    wait(kFingerRest);
    platform_->scene.touch(TouchPhase::Ended, to);
    afterAction();
}

void TestPlatform::fling(Point from, Point to, Milliseconds time) {
    if (!reachesScene()) return;
    slide(from, to, time);
    platform_->scene.touch(TouchPhase::Ended, to);
    afterAction();
}

void TestPlatform::wheel(Point place, double scrollY) {
    if (!reachesScene()) return;
    platform_->scene.wheel(place, scrollY);
    afterAction();
}

void TestPlatform::press(Key key) {
    // Escape and Back close an alert without choosing a button. Any other key fails the test while
    // one is open.
    if (alert() && (key == Key::Escape || key == Key::Back)) return dismissAlert();
    if (!reachesScene()) return;
    platform_->events.send({.key = key, .phase = KeyPhase::Down});
    platform_->events.send({.key = key, .phase = KeyPhase::Up});
    afterAction();
}

void TestPlatform::type(std::string_view text) {
    focusedInput().userTypes(text);
    afterAction();
}

void TestPlatform::fillIn(const TextInput& input, std::string_view text) {
    // The alert is checked first, so that nothing is scrolled behind it.
    if (!reachesScene() || !reach(input, "the input")) return;
    input.focus();
    // With everything selected, the typed text replaces the old content instead of being inserted
    // at the caret.
    input.setSelection({0, input.text().size()});
    type(text);
}

void TestPlatform::backspace() {
    const TextInput input = focusedInput();
    // A bare caret is widened by one position to the left, so a caret at 3 selects 2 to 3 and
    // typing nothing removes that. An existing selection is removed as it is, and at the start
    // there is nothing to widen.
    if (const auto [start, end] = input.selection(); start == end && start > 0)
        input.setSelection({start - 1, end});
    input.userTypes("");
    afterAction();
}

void TestPlatform::submit() {
    focusedInput().userSubmits();
    afterAction();
}

const Alert* TestPlatform::alert() const {
    const auto& open = platform_->alerts.open();
    return open.empty() ? nullptr : &open.back().alert;
}

void TestPlatform::answerAlert(std::string_view button) {
    ASSERT_TRUE(alert()) << "No alert is open. " << describeScreen();
    const auto& buttons = alert()->buttons;
    const auto chosen = std::ranges::find(buttons, button);
    ASSERT_TRUE(chosen != buttons.end())
        << "The open alert has no button \"" << button << "\". " << describeScreen();
    // The alert is closed with the button's position: with the buttons "No" and "Yes", the answer
    // "Yes" passes 1.
    platform_->alerts.close(platform_->alerts.open().back().id, chosen - buttons.begin());
    afterAction();
}

void TestPlatform::dismissAlert() {
    ASSERT_TRUE(alert()) << "No alert is open. " << describeScreen();
    platform_->alerts.close(platform_->alerts.open().back().id);
    afterAction();
}

void TestPlatform::turn(Orientation orientation) {
    platform_->scene.setOrientation(orientation);
    afterAction();
}

void TestPlatform::suspend() {
    platform_->events.send(SystemEvent::Suspend);
    afterAction();
}

void TestPlatform::resume() {
    platform_->events.send(SystemEvent::Resume);
    afterAction();
}

bool TestPlatform::reachesScene() const {
    if (alert()) ADD_FAILURE() << "An alert is in the way. " << describeScreen();
    return !alert();
}

/// Where a finger finds the node once it is scrolled into view.
std::optional<Point> TestPlatform::reach(const Node& node, std::string_view name) {
    scrollIntoView(node);
    const Bounds part = visiblePart(platform_->scene, node);
    // The centre is that of the visible part, so a node that is half cut off is still hit inside
    // the screen. A node that is not shown counts too if it takes touches.
    if (!part.empty() && (node.shown() || node.hitTestable())) return part.center();
    ADD_FAILURE() << "Cannot reach \"" << name << "\". " << describeScreen();
    return std::nullopt;
}

void TestPlatform::touchAndLift(Point place, Milliseconds time) {
    if (!reachesScene()) return;
    // Inputs float above all drawing.
    const auto floating = inputs();
    // Only the visible part of an input takes the touch. Where two overlap, the upper one wins, as
    // the inputs are sorted from the top.
    const auto input = std::ranges::find_if(
        floating, [&](const TextInput& each) { return visiblePart(platform_->scene, each).contains(place); });
    if (input != floating.end()) {
        // The scene gets no touch here, so nothing beneath the input reacts, and the time of a
        // long press does not pass.
        input->focus();
    } else {
        platform_->scene.touch(TouchPhase::Began, place);
        // Even a wait of zero would run due timers between touch and lift, so a plain tap skips
        // it.
        if (time > 0ms) wait(time);
        platform_->scene.touch(TouchPhase::Ended, place);
    }
    afterAction();
}

// Leaves the finger down, so the caller has to end the touch.
void TestPlatform::slide(Point from, Point to, Milliseconds time) {
    platform_->scene.touch(TouchPhase::Began, from);
    // 200 ms give 20 steps. A time below one step, such as 5 ms, would give none and is raised to
    // one, which then takes the full 10 ms.
    const auto steps = std::max<Milliseconds::rep>(time / kFingerStep, 1);
    for (Milliseconds::rep step = 1; step <= steps; ++step) {
        wait(kFingerStep);
        // The share reaches exactly 1 in the last step, so the finger ends at the target. From x =
        // 0 to 100, step 5 of 20 lies at 25.
        const double share = static_cast<double>(step) / static_cast<double>(steps);
        platform_->scene.touch(TouchPhase::Moved,
                               {std::lerp(from.x, to.x, share), std::lerp(from.y, to.y, share)});
    }
}

TextInput TestPlatform::focusedInput() const {
    const TextInput input = platform_->scene.keyboardFocus();
    if (!reachesScene()) return {};
    if (input.shown()) return input;
    ADD_FAILURE() << "No input has the keyboard. " << describeScreen();
    return {};
}

}  // namespace moon::test
