#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/edition.h"
#include "core/main.h"
#include "core/settings.h"
#include "support/test_platform.h"

namespace moon {
class App;
}

namespace moon::test {

struct AppSetup {
    Edition edition = Edition::singleBook();
    /// By default no server answers, wherever one may be listening on this machine.
    Settings settings = offlineSettings();
    SystemInfo system;
    Orientation orientation = Orientation::Portrait;
    std::optional<BookId> notifiedBook;

    /// Texts by file name, laid over the shipped vault. A book given here hides its shipped translations.
    std::map<std::string, std::string> vault;
    /// Texts by storage key, as an earlier run would have left them.
    std::map<std::string, std::string> documents;

    /// How long the app runs before the test gets it. By default the first screen is at rest.
    Milliseconds startTime = 1500ms;
    /// How long the app runs after each tap, drag or key. By default a page change has ended.
    Milliseconds reactionTime = 1200ms;

    static Settings offlineSettings();
};

/// The title of a book that a test has put into the vault.
inline constexpr std::string_view kTestBookName = "Проба пера";

/// The single-book edition as it ships.
AppSetup shippedBook();

/// The single-book edition with these pages, a JSON array, as its book.
AppSetup singleBook(std::string_view pages);

/// The multi-book edition on its first launch.
AppSetup newLibrary();

/// The multi-book edition on a later launch, which opens at the main menu.
AppSetup library();

/// The real app on a manual clock, with a person in front of it.
class TestApp : public TestPlatform {
public:
    explicit TestApp(AppSetup setup);
    ~TestApp() override;

    Main& m() const;

    /// Quits as closing the window does, and starts again.
    void restart();
    /// Ends the run without warning, and starts again.
    void crashAndRestart();

    /// Opens a book from the device for reading, as the multi-book edition does with a stranger's book.
    void openAsReader(std::string_view pages, BookId book = 7001);
    /// Stores the pages as one of the user's own books and opens it in author mode, without a server.
    void openAsAuthor(std::string_view pages, BookId book = 7001);

    /// With zero, the test itself says when time passes.
    void setReactionTime(Milliseconds time) { setup_.reactionTime = time; }

    /// What the next start gets.
    AppSetup& setup() { return setup_; }

protected:
    void afterAction() override;

private:
    void layOutBundle() const;
    void start();

    AppSetup setup_;
    std::unique_ptr<App> app_;
};

}  // namespace moon::test
