/*
 * Lets a random user loose on the app, once for each kind of start and each seed, with a server
 * that can fail. Every visit builds its own server, app and user, so nothing carries over from one
 * seed to the next. The user acts 250 times, and after every 50 actions it has to find its way
 * back to a place from which a reader can go on.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/account.h"
#include "core/storage.h"
#include "restless_user.h"

// RESTLESS_VISITS and RESTLESS_SEED lengthen or move the run; a failure names the seed that repeats it.
namespace moon::test {
namespace {

constexpr int kActionsPerVisit = 250;
constexpr int kActionsBetweenChecks = 50;

enum class Start { SingleBook, FirstLaunch, Reader, English, Author, DesktopAuthor };

// An unset variable gives the fallback. Text that doesn't start with a number makes std::stoi
// throw.
int setting(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text ? std::stoi(text) : fallback;
}

// Reader, English, Author and DesktopAuthor all begin with the library and differ in the system
// settings or in what openOwnBook adds.
AppSetup setupFor(Start start) {
    AppSetup setup = start == Start::SingleBook    ? shippedBook()
                     : start == Start::FirstLaunch ? newLibrary()
                                                   : library();
    if (start == Start::English) setup.system.preferredLanguage = "en";
    if (start == Start::DesktopAuthor) setup.system.platformName = "win32";
    return setup;
}

// The server must know the account and its book, and the app must hold the same e-mail and secret,
// before the restart, so that the app starts up with them in place.
void openOwnBook(TestApp& app, StandInServer& server) {
    const std::string email = "reader@example.com";
    const std::string pages = app.m().storage.loadDataFromVault("story1003").value();
    const auto author = server.library.addAccount(email, "secret", "Автор").id;
    const BookId book = server.library.addBook({.name = "Черновик", .pages = pages, .author = author}).id;
    app.m().storage.saveData("email", email);
    app->secrets->write(Account::kSecretName, "secret");
    app.restart();
    app.openAsAuthor(pages, book);
}

class Restless : public testing::TestWithParam<Start> {};

TEST_P(Restless, NeverCrashesTheAppOrGetsStuck) {
    const int firstSeed = setting("RESTLESS_SEED", 1);
    // Seed 7 with 3 visits runs the seeds 7, 8 and 9.
    for (int seed = firstSeed; seed < firstSeed + setting("RESTLESS_VISITS", 1); ++seed) {
        SCOPED_TRACE("RESTLESS_SEED=" + std::to_string(seed));
        ShippedServer server;
        TestApp app(connectedTo(server, setupFor(GetParam())));
        if (GetParam() == Start::Author || GetParam() == Start::DesktopAuthor) openOwnBook(app, server);

        RestlessUser user(app, server, seed);
        for (int action = 1; action <= kActionsPerVisit; ++action) {
            user.act();
            EXPECT_FALSE(app.shows("no translate")) << user.trail() << app.describeScreen();
            // The search for a way out runs only at actions 50, 100, 150, 200 and 250, as the
            // first condition skips it otherwise. A failed search ends this visit, and the next
            // seed still gets its turn.
            if (action % kActionsBetweenChecks != 0 || user.findsAWayOut()) continue;
            ADD_FAILURE() << "No way out. " << user.trail() << app.describeScreen();
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryStart, Restless,
                         testing::Values(Start::SingleBook, Start::FirstLaunch, Start::Reader, Start::English,
                                         Start::Author, Start::DesktopAuthor));

}  // namespace
}  // namespace moon::test
