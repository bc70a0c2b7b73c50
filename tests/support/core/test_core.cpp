/*
 * Runs a real `Core` on a test platform, with a fake host above it. The host stores what it cannot
 * answer at once together with the callbacks, so a test decides when and how to reply. Files named
 * in the options are written before the core is built, so that it finds them at its start. The
 * host lives outside the core, so its records outlast a restart.
 */
#include "support/core/test_core.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/project_paths.h"

namespace moon::test {

Callback FakeCoreHost::scriptCallback(const Value& function) {
    return [function] { function.call(); };
}

void FakeCoreHost::fetchPicture(const std::string& link, Owner owner, PictureListener listener) {
    // A picture on the device is answered before this returns; for any other link the test calls
    // `finish` itself.
    if (picturesOnDevice.contains(link)) return listener(picturesOnDevice.at(link));
    downloads.push_back({link, std::move(owner), std::move(listener)});
}

void FakeCoreHost::openLetterEditor(const std::string& text, std::function<void(const std::string&)> onSave,
                                    Callback onCancel) {
    letterEditings.push_back({text, std::move(onSave), std::move(onCancel)});
}

void FakeCoreHost::translateViaYandex(const std::string& text, Completion done, const std::string& language) {
    translations.push_back({text, language, std::move(done)});
}

std::filesystem::path shippedBundle() {
    return binaryDir() / "bundle";
}

TestCore::TestCore(const TestCoreOptions& options)
    : TestPlatform(options.platform), edition_(options.edition), settings_(options.settings) {
    for (const auto& [name, text] : options.documents) writeDocument(name, text);
    // Vault files are written into the bundle folder, so a folder that the test merely points to
    // would be changed on disk.
    if (!options.vault.empty() && !options.platform.bundle.empty()) {
        throw std::logic_error("vault files need a bundle of the test's own");
    }
    for (const auto& [name, text] : options.vault) {
        std::filesystem::create_directories(directories().bundle / "vault");
        std::ofstream(directories().bundle / "vault" / name, std::ios::binary) << text;
    }
    start();
}

void TestCore::start() {
    core_ = std::make_unique<Core>(platform(), edition_, settings_, host);
}

void TestCore::restart() {
    // The core was built on `platform()`, so it must be gone before the platform restarts.
    core_.reset();
    restartPlatform();
    start();
}

std::optional<std::string> TestCore::document(std::string_view name) const {
    return platform().files.read(Directory::Documents, name);
}

void TestCore::writeDocument(std::string_view name, std::string_view text) {
    ASSERT_TRUE(platform().files.write(Directory::Documents, name, text)) << name;
}

Value TestCore::evaluate(std::string_view expression) const {
    // The prefix turns an expression into a chunk with a result: "1 + 2" runs as "return 1 + 2". A
    // Lua error is reported, but the test goes on.
    const CallResult result = core_->lua.runCode("return " + std::string(expression));
    EXPECT_EQ(result.error, std::nullopt);
    return result.first();
}

void TestCore::answerDialog(std::string_view answer) {
    // If the answer does not appear, the assertion leaves this method, so nothing is tapped.
    ASSERT_TRUE(waitFor(answer)) << describeScreen();
    wait(DialogView::kFadeTime);
    tap(answer);
    wait(500ms);
}

}  // namespace moon::test
