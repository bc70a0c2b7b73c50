#include "support/app/test_app.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/app.h"
#include "core/profile.h"
#include "core/storage.h"
#include "engine/stories.h"
#include "online/catalogue/catalogue.h"
#include "shell/main_menu.h"
#include "support/project_paths.h"

namespace moon::test {
namespace {

namespace fs = std::filesystem;

void writeFile(const fs::path& file, std::string_view text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace

Settings AppSetup::offlineSettings() {
    return {.serverAddress = "http://server.invalid/"};
}

AppSetup shippedBook() {
    return {};
}

AppSetup singleBook(std::string_view pages) {
    const std::string story = storyNameOf(Edition::kGlassBeacon);
    return {.vault = {{story, std::string(pages)},
                      {story + book_key::name, std::string(kTestBookName)},
                      {story + book_key::cover, ""}}};
}

AppSetup newLibrary() {
    return {.edition = Edition::multiBook()};
}

AppSetup library() {
    return {.edition = Edition::multiBook(), .documents = {{"profile", "{}"}}};
}

TestApp::TestApp(AppSetup setup)
    : TestPlatform({.system = setup.system, .orientation = setup.orientation}), setup_(std::move(setup)) {
    layOutBundle();
    for (const auto& [key, text] : setup_.documents) writeFile(directories().documents / key, text);
    start();
}

TestApp::~TestApp() = default;

Main& TestApp::m() const {
    return app_->main();
}

/// Links to the built bundle, with the test's own files in the vault.
void TestApp::layOutBundle() const {
    const fs::path built = binaryDir() / "bundle";
    const fs::path& bundle = directories().bundle;
    fs::create_directories(bundle / "vault");
    for (const auto& entry : fs::directory_iterator(built)) {
        if (entry.path().filename() != "vault") fs::create_symlink(entry, bundle / entry.path().filename());
    }
    for (const auto& entry : fs::directory_iterator(built / "vault")) {
        const std::string name = entry.path().filename();
        const bool replaced =
            setup_.vault.contains(name) || setup_.vault.contains(name.substr(0, name.find('_')));
        if (!replaced) fs::create_symlink(entry, bundle / "vault" / name);
    }
    for (const auto& [name, text] : setup_.vault) writeFile(bundle / "vault" / name, text);
}

void TestApp::start() {
    app_ = std::make_unique<App>(platform(), setup_.edition, setup_.settings, setup_.notifiedBook);
    wait(setup_.startTime);
}

void TestApp::restart() {
    platform().events.send(SystemEvent::Exit);
    crashAndRestart();
}

void TestApp::crashAndRestart() {
    app_.reset();
    restartPlatform();
    start();
}

void TestApp::openAsReader(std::string_view pages, BookId book) {
    Main& m = this->m();
    ASSERT_TRUE(m.storage.saveData(storyNameOf(book), pages));
    m.mainMenu.resetAll();
    m.stories.openBook(book);
    m.book.name = kTestBookName;
    m.stories.loadStoryFromHard();
    wait(2s);
}

void TestApp::openAsAuthor(std::string_view pages, BookId book) {
    Main& m = this->m();
    ASSERT_TRUE(m.storage.saveData(storyNameOf(book), pages));
    m.mainMenu.resetAll();
    m.profile.myBooks().append(book);
    m.catalogue.lastAllBooksCommand = ListCommand::MyBooks;
    m.stories.openBook(book);
    m.book.name = kTestBookName;
    m.book.canEdit = true;
    m.stories.loadStoryFromHard();
    afterAction();
}

void TestApp::afterAction() {
    wait(setup_.reactionTime);
}

}  // namespace moon::test
