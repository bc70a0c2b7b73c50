/*
 * Runs the built executables as processes on a virtual display, clicks and types through xdotool,
 * and reads the result from the documents the app stores. The fixture starts the display first,
 * and a test then launches an edition, which finds that display through the environment. Where a
 * click must hit a text, a TestApp with the same book works out the place beforehand. As nothing
 * reports when the app is ready, the tests poll a stored key and repeat their input until it
 * changes.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <fstream>
#include <thread>

#include "support/app/test_app.h"
#include "support/project_paths.h"

// The real executables in a real window, on a display of their own. Only here does a test wait in real time.
namespace moon::test {
namespace {

namespace fs = std::filesystem;

// Limits each wait for a process, and the sleeping time in until: 60000 ms in steps of 300 ms make
// 200 tries, to which the time spent in the actions is added.
constexpr int kPatienceMs = 60'000;
constexpr Milliseconds kRetry = 300ms;

constexpr std::string_view kBook =
    R"([{"id": 1, "text": "Прихожая.", "answers": [{"id": 2, "text": "Открыть дверь"}]},
                                      {"id": 2, "text": "Коридор.", "answers": []}])";

class RealWindow : public testing::Test {
protected:
    void SetUp() override {
        // With -displayfd 1, Xvfb picks a free display itself and writes its number to standard
        // output once it is ready. Reading 99, for example, gives the DISPLAY ":99". Tests that
        // run side by side therefore don't compete for a fixed number.
        display_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "720x1280x24", "-nolisten", "tcp"});
        ASSERT_TRUE(display_.waitForReadyRead(kPatienceMs));
        environment_.insert("DISPLAY", ":" + display_.readLine().trimmed());
        environment_.insert("QT_QPA_PLATFORM", "xcb");
        environment_.insert("LC_ALL", "C.UTF-8");
        // The addresses lead back to this machine, so the app is not sent to an outside server.
        // The temporary stream closes at the end of the statement, which puts the whole file on
        // disk before any launch.
        std::ofstream(dir_.path() / "settings.json")
            << R"({"serverAddress": "http://127.0.0.1:1/", "probeAddresses": ["http://127.0.0.1:1/", "http://127.0.0.1:1/"]})";
    }

    void TearDown() override {
        // The app goes first, while its display still exists. For a process that has already
        // ended, waitForFinished returns at once.
        for (QProcess* process : {&app_, &display_}) {
            process->terminate();
            process->waitForFinished(kPatienceMs);
        }
    }

    // Without a dataDir the app uses the folder that store and until work on. A test that passes
    // another one can't follow the app through them.
    void launch(const std::string& edition, const fs::path& bundle,
                const std::optional<fs::path>& dataDir = {}) {
        app_.setProcessEnvironment(environment_);
        app_.setProcessChannelMode(QProcess::ForwardedChannels);
        app_.start((binaryDir() / edition).c_str(),
                   {"--size", "720x1280", "--data-dir", dataDir.value_or(dir_.path()).c_str(), "--bundle-dir",
                    bundle.c_str(), "--settings", (dir_.path() / "settings.json").c_str()});
    }

    // Waits for the tool to end, so that inputs sent one after another arrive in that order.
    void xdotool(const QStringList& arguments) const {
        QProcess tool;
        tool.setProcessEnvironment(environment_);
        tool.start("xdotool", arguments);
        tool.waitForFinished(kPatienceMs);
    }

    // The window is asked to be as large as the display, 720x1280, so a point found in the
    // rehearsal serves as a point on the screen.
    void click(Point place) const {
        xdotool(
            {"mousemove", QString::number(qRound(place.x)), QString::number(qRound(place.y)), "click", "1"});
    }

    void store(const std::string& key, std::string_view text) const {
        fs::create_directories(dir_.path() / "documents");
        std::ofstream(dir_.path() / "documents" / key) << text;
    }

    /// Repeats the action, which the app ignores while it is busy, until the key holds the text.
    bool until(
        const std::string& key, std::string_view text, const Callback& action = [] {}) const {
        // The key is looked at before each action, so nothing is sent once the text is there.
        // Reading with >> stops at white space, so the expected text must be a single word. A file
        // that doesn't exist yet leaves the string empty and counts as not there yet.
        for (auto waited = 0ms; waited.count() < kPatienceMs; waited += kRetry) {
            std::string stored;
            std::ifstream(dir_.path() / "documents" / key) >> stored;
            if (stored == text) return true;
            action();
            std::this_thread::sleep_for(kRetry);
        }
        return false;
    }

    // A process that SIGTERM kills outright counts as a crash exit in Qt, so this holds only if
    // the app handles the signal and ends with code 0.
    bool exitsCleanlyOnSigterm() {
        app_.terminate();
        return app_.waitForFinished(kPatienceMs) && app_.exitStatus() == QProcess::NormalExit &&
               app_.exitCode() == 0;
    }

    const fs::path& dir() const { return dir_.path(); }
    QProcess& app() { return app_; }

private:
    TempDir dir_;
    QProcessEnvironment environment_ = QProcessEnvironment::systemEnvironment();
    QProcess display_;
    QProcess app_;
};

TEST_F(RealWindow, AClickTurnsThePageAndEscapeReturnsToPageOne) {
    // The same book under the test driver tells where the answer is drawn.
    const TestApp rehearsal(singleBook(kBook));
    const Point answer = rehearsal.findText("Открыть дверь").contentBounds().center();

    launch("glass-beacon", rehearsal.directories().bundle);
    // Page 1 must be stored before the first click, which shows that the app has opened the book.
    ASSERT_TRUE(until("story1001currentPage", "1"));
    ASSERT_TRUE(until("story1001currentPage", "2", [&] { click(answer); }));
    EXPECT_TRUE(until("story1001currentPage", "1", [&] { xdotool({"key", "Escape"}); }));
    EXPECT_TRUE(exitsCleanlyOnSigterm());
}

TEST_F(RealWindow, AClickClosesADialog) {
    // The profile lacks its closing brace and the variables break off too, while the backup can be
    // parsed. The rehearsal gets the same documents, so it shows the dialog whose button is looked
    // up below.
    const std::map<std::string, std::string> damaged = {
        {"profile", R"({"language": "ru"})"}, {"story1001vars", "{oops"}, {"story1001vars_backup", "{}"}};
    AppSetup setup = singleBook(kBook);
    setup.documents = damaged;
    const TestApp rehearsal(setup);
    const Point ok = rehearsal.findText("Ок").contentBounds().center();
    const Point answer = rehearsal.findText("Открыть дверь").contentBounds().center();

    for (const auto& [key, text] : damaged) store(key, text);
    launch("glass-beacon", rehearsal.directories().bundle);
    ASSERT_TRUE(until("lastLaunch", "1"));
    // The dialog keeps every click from the page, so the page turns only once it has been closed.
    EXPECT_TRUE(until("story1001currentPage", "2", [&] {
        click(ok);
        click(answer);
    }));
}

TEST_F(RealWindow, TheMultiBookEditionStartsAndEnds) {
    launch("moon-scrolls", binaryDir() / "bundle");
    EXPECT_TRUE(until("sv_version", "504"));
    EXPECT_TRUE(exitsCleanlyOnSigterm());
}

TEST_F(RealWindow, ADataFolderThatCannotBeMadeIsExplainedInAWindowBeforeTheExit) {
    // An ordinary file stands where the path needs a folder, so "data" can't be created below it.
    std::ofstream(dir() / "a file") << "";
    launch("glass-beacon", binaryDir() / "bundle", dir() / "a file" / "data");
    // Started from a desktop menu, the app has nobody to read its standard error.
    EXPECT_FALSE(app().waitForFinished(3000));
    // The middle of the 720x1280 screen. SetUp starts no window manager that would hand out the
    // keyboard focus, hence a click before the key.
    click({.x = 360, .y = 640});
    xdotool({"key", "Return"});
    ASSERT_TRUE(app().waitForFinished(kPatienceMs));
    EXPECT_EQ(app().exitCode(), 2);
}

}  // namespace
}  // namespace moon::test
