/*
 * Makes a chosen number of connectivity probes fail and looks at how many were sent and whether
 * the app then holds itself online. `start` builds the app and must run before `check`, which uses
 * it.
 */
#include "online/server/connectivity.h"

#include "client_test.h"

namespace moon::test {
namespace {

constexpr const char* kOnePage = R"([{"id": 1, "text": "Тихо.", "answers": []}])";

class ConnectivityTest : public testing::Test {
protected:
    Main& start(AppSetup setup) {
        server.serve("/site", "up");
        setup = connectedTo(server, std::move(setup));
        setup.settings.probeAddresses = {server.url("/site1"), server.url("/site2")};
        return app.emplace(std::move(setup)).m();
    }

    /// Runs a series in which the first `failures` probes fail, and gives the number that were sent.
    std::size_t check(int failures) {
        const std::size_t before = server.requests().size();
        server.inject(Fault::Drop, "", failures);
        app->m().connectivity.checkInternet();
        app->wait(1600ms);
        return server.requests().size() - before;
    }

    // Declared before the app, so it is destroyed after it. The app is optional because its setup
    // needs the server's addresses first.
    StandInServer server;
    std::optional<TestApp> app;
};

TEST_F(ConnectivityTest, ProbesGoOnUntilOneAnswersAndOfflineTakesAllThree) {
    Main& m = start(library());
    m.stories.openBook(5);
    for (const int failures : {0, 1, 2}) {
        EXPECT_EQ(check(failures), failures + 1u);
        EXPECT_TRUE(m.connectivity.internetAvailable);
        EXPECT_EQ(m.variables.get("global networkConnection"), Value(1));
    }
    // The round with two failures came last, so this is a third probe: it goes to the story server
    // after both configured sites.
    EXPECT_EQ(server.requests().back().path, "/international_story/ping.html");

    check(3);
    EXPECT_FALSE(m.connectivity.internetAvailable);
    EXPECT_EQ(m.variables.get("global networkConnection"), Value(0));
    EXPECT_TRUE(app->waitFor("Нет подключения к Интернету!"));
}

TEST_F(ConnectivityTest, ASlowFirstProbeEndsTheSeriesWithoutAConclusion) {
    const Main& m = start(library());
    server.inject(Fault::Hold, "/site1");
    // A probe that hangs does not bring on the second one.
    EXPECT_EQ(check(0), 1u);
    server.goAway();
    app->wait(2s);
    EXPECT_TRUE(m.connectivity.internetAvailable);
}

TEST_F(ConnectivityTest, TheSingleBookEditionNeedsTwoFailedSeriesInARow) {
    const Main& m = start(singleBook(kOnePage));
    // The good series in between breaks the row, so these count as one failure; the next makes
    // two.
    for (const int failures : {3, 0, 3}) check(failures);
    EXPECT_TRUE(m.connectivity.internetAvailable);
    check(3);
    EXPECT_FALSE(m.connectivity.internetAvailable);
}

}  // namespace
}  // namespace moon::test
