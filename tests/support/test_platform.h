#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "support/temp_dir.h"

namespace moon::test {

struct TestPlatformOptions {
    /// By default an empty folder of the test's own.
    std::filesystem::path bundle;
    SystemInfo system;
    Orientation orientation = Orientation::Portrait;
};

/// A `Platform` on a manual clock in a temporary folder, and a person in front of its screen.
///
/// Time passes only in `wait` and in gestures that take time. A text is found by any part of it;
/// a whole match goes before a partial one, and the frontmost before the others. An action on
/// something that is not there fails the test and lists what is.
class TestPlatform {
public:
    explicit TestPlatform(TestPlatformOptions options = {});
    virtual ~TestPlatform();
    TestPlatform(const TestPlatform&) = delete;
    TestPlatform& operator=(const TestPlatform&) = delete;

    Platform& platform() const { return *platform_; }
    Platform* operator->() const { return platform_.get(); }
    Group root() const { return platform_->scene.root(); }
    ManualClock& clock() { return clock_; }

    /// A folder for the test's own files; the platform's directories lie inside it.
    const std::filesystem::path& dir() const { return dir_.path(); }
    const DirectoryPaths& directories() const { return directories_; }

    /// The links that the app has opened in the browser.
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

    /// Ends the platform without any event, as a killed process does, and makes a new one with the
    /// same directories, clock and secrets.
    void restartPlatform();

    // Time.

    /// Steps through every timer and frame. Requests are answered here, and in no time. Never sleeps.
    void wait(Milliseconds time);

    /// Waits until `done` holds. False when `limit` passes first.
    [[nodiscard]] bool waitUntil(const std::function<bool()>& done, Milliseconds limit = 10s);
    [[nodiscard]] bool waitFor(std::string_view text, Milliseconds limit = 10s);

    // Looking. A node is on the screen when it is shown and lies in the content area or can be
    // scrolled into it, even if something is drawn over it.

    /// Looks at texts, at what inputs show, and at alerts.
    bool shows(std::string_view text) const;
    bool showsImage(std::string_view fileName) const { return static_cast<bool>(findImage(fileName)); }

    /// From the back to the front.
    std::vector<std::string> visibleTexts() const;

    /// The texts and the pictures' names, for a failure message.
    std::string describeScreen() const;

    /// These give a gone handle when there is none.
    Text findText(std::string_view text) const;
    Image findImage(std::string_view fileName) const;

    /// The inputs on the screen, from the top to the bottom.
    std::vector<TextInput> inputs() const;

    Color pixelAt(Point place) const;

    /// Writes a picture of the screen, with its text inputs and alerts.
    void saveFrame(const std::filesystem::path& file) const;

    // The finger. It goes through real hit-testing, so what lies on top gets the touch. An open
    // alert is in the way of everything but its own buttons.

    /// Taps where the text, the picture or the node is drawn, scrolling it into view first.
    void tap(std::string_view text);
    void tapImage(std::string_view fileName);
    void tap(const Node& node);
    void tapAt(Point place);

    void longPress(std::string_view text, Milliseconds time = 1600ms);
    void longPressAt(Point place, Milliseconds time = 1600ms);

    /// Rests the finger before lifting it, so that nothing keeps moving.
    void drag(Point from, Point to, Milliseconds time = 200ms);
    /// Lifts the finger at full speed.
    void fling(Point from, Point to, Milliseconds time = 100ms);

    void wheel(Point place, double scrollY);

    // The keyboard.

    /// Presses and releases a key.
    void press(Key key);

    /// Types at the caret of the input that has the keyboard.
    void type(std::string_view text);
    /// Clicks into the input and types over all that it holds.
    void fillIn(const TextInput& input, std::string_view text);
    void backspace();
    void submit();

    // Alerts.

    /// The frontmost alert, or null.
    const Alert* alert() const;
    void answerAlert(std::string_view button);
    void dismissAlert();

    // The device.

    /// As on a device without a keychain: the secrets of this run end with it.
    void loseSecretsOnRestart() { secrets_ = std::make_shared<MemorySecrets>(); }

    void turn(Orientation orientation);
    void suspend();
    void resume();

protected:
    /// Called after each action of the person. An app's driver may let the app react here.
    virtual void afterAction() {}

private:
    void startPlatform();
    bool stepUntil(Milliseconds end);
    bool reachesScene() const;
    std::optional<Point> reach(const Node& node, std::string_view name);
    void touchAndLift(Point place, Milliseconds time);
    void slide(Point from, Point to, Milliseconds time);
    TextInput focusedInput() const;

    TestPlatformOptions options_;
    TempDir dir_;
    DirectoryPaths directories_;
    ManualClock clock_;
    std::shared_ptr<Secrets> secrets_ = std::make_shared<MemorySecrets>();
    std::vector<std::string> openedUrls_;
    std::unique_ptr<Platform> platform_;
};

}  // namespace moon::test
