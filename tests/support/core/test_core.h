#pragma once

#include <map>
#include <memory>

#include "core/core.h"
#include "support/test_platform.h"

namespace moon::test {

/// Stands in for the layers above the core: answers what the test has set and records what it is asked.
class FakeCoreHost : public CoreHost {
public:
    struct Download {
        std::string link;
        Owner owner;
        PictureListener finish;
    };
    struct LetterEditing {
        std::string text;
        std::function<void(const std::string&)> save;
        Callback cancel;
    };
    struct Translation {
        std::string text;
        std::string language;
        Completion answer;
    };

    OpenBookState openBook;
    Value dialogStyle;
    bool inScript = false;
    /// Link → file. Any other link becomes one of `downloads`.
    std::map<std::string, std::filesystem::path> picturesOnDevice;

    int mainMenuShown = 0;
    std::vector<Download> downloads;
    std::vector<LetterEditing> letterEditings;
    std::vector<Translation> translations;

    OpenBookState openBookState() override { return openBook; }
    Value standartDialogOptions() override { return dialogStyle; }
    bool scriptRunning() override { return inScript; }
    Callback scriptCallback(const Value& function) override;
    void fetchPicture(const std::string& link, Owner owner, PictureListener listener) override;
    void showMainMenu() override { ++mainMenuShown; }
    void openLetterEditor(const std::string& text, std::function<void(const std::string&)> onSave,
                          Callback onCancel) override;
    void translateViaYandex(const std::string& text, Completion done, const std::string& language) override;
};

struct TestCoreOptions {
    Edition edition = Edition::singleBook();
    Settings settings;
    /// The bundle is an empty folder unless it is set here, for instance to `shippedBundle()`.
    TestPlatformOptions platform;
    /// Name → text of the files that exist before the first start.
    std::map<std::string, std::string> documents;
    std::map<std::string, std::string> vault;
};

/// The bundle that the build made.
std::filesystem::path shippedBundle();

/// A running `Core` on a `TestPlatform`.
class TestCore : public TestPlatform {
public:
    explicit TestCore(const TestCoreOptions& options = {});

    Core& core() const { return *core_; }
    Core* operator->() const { return core_.get(); }

    /// Kills the run and starts another on the same files. Whatever was built on `core()` must be gone.
    void restart();

    /// Reach the documents directory behind the back of `Storage`.
    std::optional<std::string> document(std::string_view name) const;
    void writeDocument(std::string_view name, std::string_view text);

    /// The value of a Lua expression such as "{1, 2, a = true}".
    Value evaluate(std::string_view expression) const;

    /// Waits for the dialog to show this answer, taps it, and waits until another tap would count.
    void answerDialog(std::string_view answer);

    FakeCoreHost host;

private:
    void start();

    Edition edition_;
    Settings settings_;
    std::unique_ptr<Core> core_;
};

}  // namespace moon::test
