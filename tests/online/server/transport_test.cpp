/*
 * Exercises how client requests are retried, given up, overtaken and dropped, by injecting faults
 * into a test server and moving the app's time forward. Requests go out either through the
 * client's own operations or directly through its transport, where a test picks the give-up and
 * the hold itself. The results are read from three places: the number of requests that the server
 * saw, the alert shown, and what the callbacks noted. Faults stay in force until healed or used
 * up, so tests that loop reset them between rounds.
 */
#include <functional>
#include <tuple>

#include "client_test.h"
#include "shell/main_menu.h"

namespace moon::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class TransportTest : public ClientTest {
protected:
    using ClientTest::ClientTest;

    // Only builds the request, so that a test can send it with a give-up and a hold of its own
    // choosing.
    HttpRequest commentsPost() const {
        return client.transport.prefixed("try_load_comment_new", {{"id", std::to_string(kBook)}});
    }

    // Takes the path of a real operation and notes each call of the callback, so that an answer
    // heard twice or not at all shows up in the list.
    void askForComments() {
        client.readers.loadComments(
            kBook, [this](const Table& list) { heard.emplace_back(list ? "list" : "nothing"); });
    }

    std::vector<std::string> heard;
};

TEST_F(TransportTest, RetriesThreeTimesThenGivesUpAndTheNextRequestHasItsOwnRetries) {
    server.inject(Fault::Drop, ".php", TestServer::kAlways);
    const BusyHold hold = m.busy.isntLocked();
    ASSERT_TRUE(hold);
    client.transport.send(
        {.http = commentsPost(),
         .giveUp = client.transport.alertGiveUp("loadComments", [&] { heard.emplace_back("gave up"); }),
         .hold = hold});
    // The fourth and last try falls between 8990 and 9010 ms. Just before it there are three
    // requests and no alert yet.
    app.wait(8990ms);
    EXPECT_EQ(sent("comment"), 3u);
    EXPECT_EQ(takeAlert(), "");

    app.wait(20ms);
    EXPECT_EQ(sent("comment"), 4u);
    EXPECT_EQ(takeAlert(), "Ошибка loadComments");
    // The alert and the unlocking come with the last failure, but the give-up callback runs later,
    // within the next second.
    EXPECT_TRUE(client.serverNotAvailable);
    EXPECT_FALSE(m.busy.menuLock());
    EXPECT_THAT(heard, IsEmpty());
    app.wait(1s);
    EXPECT_THAT(heard, ElementsAre("gave up"));

    // Four requests again: the failed series before it has used up none of this one's tries.
    client.books.deleteBook(kBook, {}, {});
    app.wait(kWholeSeries);
    EXPECT_EQ(sent("drop"), 4u);
    EXPECT_EQ(takeAlert(), "Ошибка deleteBook");
}

TEST_F(TransportTest, EachRequestCountsItsOwnTries) {
    server.inject(Fault::Drop, ".php", TestServer::kAlways);
    client.books.deleteBook(kBook, {}, {});
    // Four seconds is in the middle of the first request's series, so the two series overlap.
    app.wait(4s);
    client.books.createNewBook({}, {});
    app.wait(kWholeSeries);
    EXPECT_EQ(sent("drop"), 4u);
    EXPECT_EQ(sent("create_book"), 4u)
        << "a request that fails beside another one's retries has all of its own";
}

TEST_F(TransportTest, AGiveUpFreesOnlyTheWaitThatItsRequestWasGiven) {
    enum class Kind { Alert, List, Refusal, LoginAgain };
    // Pairs each way of giving up with the alert it must show. An empty text means that it gives
    // up silently.
    const std::pair<Kind, std::string> giveUps[] = {
        {Kind::Alert, "Ошибка loadComments"},
        {Kind::List, ""},
        {Kind::Refusal, "Ошибка loadAuthorsBooks"},
        {Kind::LoginAgain, ""},
    };
    const auto request = [&](Kind kind, BusyHold hold) {
        // The hold is a parameter because each kind is sent twice, first without a hold and then
        // with the waiting one.
        ServerRequest request{.http = commentsPost(), .asAccount = kind == Kind::LoginAgain, .hold = hold};
        if (kind == Kind::Alert) request.giveUp = client.transport.alertGiveUp("loadComments");
        if (kind == Kind::List) request.giveUp = client.transport.listGiveUp({});
        if (kind == Kind::Refusal) {
            // A garbled answer is not of the form that the request gets back.
            request.onRefused = [&](const HttpAnswer& answer) {
                client.transport.refuseAnswer("loadAuthorsBooks", answer.body, {});
            };
        }
        return request;
    };
    for (const auto& [kind, alert] : giveUps) {
        SCOPED_TRACE(static_cast<int>(kind));
        server.heal();
        // A refusal needs an answer to refuse, so the server garbles it. The other kinds fail
        // because no answer comes.
        server.inject(kind == Kind::Refusal ? Fault::Garble : Fault::Drop, ".php", TestServer::kAlways);
        // An account whose password was not kept is asked to log in again in place of the request.
        if (kind == Kind::LoginAgain) m.account = {.email = "ann@example.org"};

        const BusyHold waiting = m.busy.isntLocked();
        ASSERT_TRUE(waiting) << "the wait of another operation";
        // This request carries an empty hold, so its failure must leave the lock with the
        // operation that took it.
        client.transport.send(request(kind, {}));
        app.wait(kWholeSeries);
        EXPECT_EQ(takeAlert(), alert);
        EXPECT_EQ(m.busy.holder(), waiting) << "a request sent during a wait is not that wait's";

        // The same request now carries the hold, and its failure must release the lock. Otherwise
        // the menu would stay locked after a give-up.
        client.transport.send(request(kind, waiting));
        app.wait(kWholeSeries);
        EXPECT_EQ(takeAlert(), alert);
        EXPECT_FALSE(m.busy.menuLock());
    }
}

TEST_F(TransportTest, AWaitThatIsLeftTakesItsRequestAlong) {
    const std::pair<const char*, std::function<void()>> waysOut[] = {
        {"Отмена", [&] { app.tap("Отмена"); }},
        {"В главное меню", [&] { app.tap("В главное меню"); }},
        {"a screen that takes over", [&] { m.mainMenu.showMainMenu(); }},
    };
    // Three ways out, each with the late answer let through and with it held, make six rounds.
    for (const auto& [wayOut, leave] : waysOut) {
        for (const bool letThrough : {true, false}) {
            SCOPED_TRACE(std::string(wayOut) + (letThrough ? ", let through" : ", held to the end"));
            // The round before may have left a fault or held requests behind, and either would
            // spoil the counts of this one.
            server.heal();
            server.release();
            server.inject(Fault::Hold, "comment", TestServer::kAlways);
            int answers = 0;
            int giveUps = 0;
            const BusyHold hold = m.busy.isntLocked();
            client.transport.send({.http = commentsPost(),
                                   .onAnswer = [&](const HttpAnswer&) { ++answers; },
                                   .giveUp = client.transport.alertGiveUp("loadComments", [&] { ++giveUps; }),
                                   .hold = hold});
            app.wait(10s);
            // Retries may already have happened in these ten seconds, so the count is taken just
            // before leaving and must not grow afterwards.
            const std::size_t asked = sent("comment");
            leave();
            // The way back from the main menu asks whether to quit.
            if (app.shows("Выход из приложения")) app.tap("Нет");
            // Letting go delivers an answer to a request whose wait is over. Keeping hold makes
            // the request run into its timeout instead, which tests the give-up and the retries.
            if (letThrough) {
                server.heal();
                server.release();
            }
            app.wait(3 * kWholeSeries + 40s);
            server.release();
            app.wait(1s);

            EXPECT_EQ(answers, 0) << "its answer is dropped";
            EXPECT_EQ(giveUps, 0);
            EXPECT_EQ(takeAlert(), "") << "its give-up says nothing";
            EXPECT_EQ(sent("comment"), asked) << "its retries stop";
            EXPECT_TRUE(m.busy.wasLeft(hold));
        }
    }

    // A wait that its own operation ends leaves the operation's requests alone.
    server.heal();
    const BusyHold hold = m.busy.isntLocked();
    // The hold is ended by lockOut before the request is sent with it. That does not count as
    // leaving, so the answer is still delivered.
    m.busy.lockOut(hold);
    client.transport.send({.http = commentsPost(),
                           .onAnswer = [&](const HttpAnswer&) { heard.emplace_back("answer"); },
                           .hold = hold});
    exchange();
    EXPECT_THAT(heard, ElementsAre("answer"));
}

TEST_F(TransportTest, ARequestThatNobodyAskedForFailsWithoutAWord) {
    server.inject(Fault::Drop, ".php", TestServer::kAlways);
    std::vector<std::string> toasts;
    bool repliesHeard = false;
    // These four requests all fail, and none may raise an alert. They still mark the server as
    // unavailable.
    client.readers.getStoryViews(kBook);
    client.readers.incrementStoryViews(kBook);
    client.readers.loadCommentsAnswers([&](const auto&) { repliesHeard = true; });
    client.lists.loadAllBooks({});
    app.wait(kWholeSeries);
    EXPECT_EQ(takeAlert(), "");
    EXPECT_FALSE(repliesHeard) << "nothing is known of replies without an answer";
    EXPECT_TRUE(client.serverNotAvailable);

    askForComments();
    app.wait(kWholeSeries);
    EXPECT_EQ(takeAlert(), "Ошибка loadComments") << "what the reader asked for is told";
    // The second look finds nothing, so the comments request raised exactly one alert.
    EXPECT_EQ(takeAlert(), "");
}

TEST_F(TransportTest, AServerThatNeverAnswersTimesOutAndIsAskedAgain) {
    // Without kAlways the fault does not catch the repeated request, so the answer comes from the
    // second try, after the first has timed out.
    server.inject(Fault::Hold, "comment");
    askForComments();
    app.wait(33'100ms);
    EXPECT_THAT(heard, ElementsAre("list"));
}

TEST_F(TransportTest, OnlyTheNewestRequestIsAnswered) {
    // The flag tells whether the newer request makes the client ignore the answer to the older
    // one. The last two requests leave it alone.
    const std::pair<Callback, bool> newerRequests[] = {
        {[&] { client.books.createNewBook({}, {}); }, true},
        {[&] { client.readers.tryAddViews(kBook, 1); }, true},
        {[&] { client.readers.tryAddSilver(kBook, "ad"); }, true},
        {[&] { client.lists.loadAllBooks({}, ListSource::BestOnly); }, true},
        {[&] { client.readers.getStoryViews(kBook); }, false},
        {[&] { client.books.getLen(kBook); }, false},
    };
    for (const auto& [newer, overtakes] : newerRequests) {
        heard.clear();
        server.inject(Fault::Hold, "comment");
        askForComments();
        // The comments request must reach the server and be held there before the newer one is
        // sent. Otherwise the newer one could be caught or answered out of turn.
        exchange();
        newer();
        exchange();
        server.release();
        app.wait(2s);
        EXPECT_EQ(heard.empty(), overtakes) << server.requests(".php").back().path;
    }
}

TEST_F(TransportTest, ADelayedEarningsReportDoesNotOvertakeWhatWasAskedMeanwhile) {
    server.inject(Fault::Hold, "comment");
    // The report is asked for first but sent after a delay, while the comments request is held.
    // Since the comments are still heard, the order of asking counts, not the order of sending.
    client.readers.tryAddSilver(kBook, "ad");
    askForComments();
    app.wait(2s);
    server.release();
    exchange();
    EXPECT_EQ(sent("silver"), 1u);
    EXPECT_THAT(heard, ElementsAre("list"));
}

class SimulatorTest : public TransportTest {
protected:
    SimulatorTest() : TransportTest(inSimulator()) {}

    static AppSetup inSimulator() {
        AppSetup setup = library();
        setup.system.simulator = true;
        return setup;
    }
};

TEST_F(SimulatorTest, TalksToTheTestCopyWithSixQuickTries) {
    EXPECT_TRUE(json::decode2(m.lua, m.storage.loadData("best.json").value_or(""))["horror"].isTable());
    server.inject(Fault::Drop, "comment", TestServer::kAlways);
    askForComments();
    app.wait(5100ms);
    // Here a series has six tries instead of four and is over within 5.1 seconds. The requests
    // also go to a different folder on the server.
    EXPECT_EQ(sent("/copy_international_story/try_load_comment_new.php"), 6u);
    EXPECT_EQ(takeAlert(), "Ошибка loadComments");
}

}  // namespace
}  // namespace moon::test
