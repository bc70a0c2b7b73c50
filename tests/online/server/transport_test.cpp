#include <functional>
#include <tuple>

#include "client_test.h"

namespace moon::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class TransportTest : public ClientTest {
protected:
    using ClientTest::ClientTest;

    void askForComments() {
        client.readers.loadComments(
            kBook, [this](const Table& list) { heard.emplace_back(list ? "list" : "nothing"); });
    }

    std::vector<std::string> heard;
};

TEST_F(TransportTest, RetriesThreeTimesThenGivesUpAndTheNextFailureGetsNoRetry) {
    server.inject(Fault::Drop, ".php", TestServer::kAlways);
    ASSERT_TRUE(m.busy.isntLocked());
    askForComments();
    app.wait(8990ms);
    EXPECT_EQ(sent("comment"), 3u);
    EXPECT_EQ(takeAlert(), "");

    app.wait(20ms);
    EXPECT_EQ(sent("comment"), 4u);
    EXPECT_EQ(takeAlert(), "Ошибка loadComments");
    EXPECT_TRUE(client.serverNotAvailable);
    EXPECT_FALSE(m.busy.menuLock());
    EXPECT_THAT(heard, IsEmpty());
    app.wait(1s);
    EXPECT_THAT(heard, ElementsAre("nothing"));

    client.books.deleteBook(kBook, {});
    exchange();
    EXPECT_EQ(takeAlert(), "Ошибка deleteBook");
}

TEST_F(TransportTest, AGiveUpFreesOnlyTheWaitUnderWhichItsRequestWasSent) {
    const std::tuple<const char*, Fault, std::function<void()>, std::string> giveUps[] = {
        {"alert", Fault::Drop, [&] { askForComments(); }, "Ошибка loadComments"},
        {"list", Fault::Drop, [&] { client.lists.loadAllBooks({}, ListSource::Server); }, ""},
        {"refusal", Fault::Garble, [&] { client.lists.loadAuthorsBooks(kBook, {}); },
         "Ошибка  loadAuthorsBooks"},
    };
    for (const auto& [kind, fault, ask, alert] : giveUps) {
        SCOPED_TRACE(kind);
        server.heal();
        server.inject(fault, ".php", TestServer::kAlways);
        client.transport.resetCounter();
        ask();
        ASSERT_TRUE(m.busy.isntLocked()) << "a later wait, with a request of its own";
        app.wait(kWholeSeries);
        EXPECT_EQ(takeAlert(), alert);
        EXPECT_TRUE(m.busy.menuLock());

        ask();
        app.wait(kWholeSeries);
        EXPECT_EQ(takeAlert(), alert);
        EXPECT_FALSE(m.busy.menuLock());
    }
}

TEST_F(TransportTest, AnAnswerGivesAllRetriesBack) {
    client.serverNotAvailable = true;
    for (const Fault fault : {Fault::Drop, Fault::Unavailable, Fault::HalfBody}) {
        server.inject(fault, "comment", 3);
        askForComments();
        app.wait(kWholeSeries);
    }
    EXPECT_THAT(heard, ElementsAre("list", "list", "list"));
    EXPECT_FALSE(client.serverNotAvailable);
}

TEST_F(TransportTest, RequestsThatFailTogetherShareTheRetries) {
    server.inject(Fault::Drop, ".php", TestServer::kAlways);
    client.readers.getStoryViews(kBook);
    client.readers.incrementStoryViews(kBook);
    app.wait(kWholeSeries);
    EXPECT_EQ(sent(".php"), 2u + 3u);
}

TEST_F(TransportTest, AServerThatNeverAnswersTimesOutAndIsAskedAgain) {
    server.inject(Fault::Hold, "comment");
    askForComments();
    app.wait(33'100ms);
    EXPECT_THAT(heard, ElementsAre("list"));
}

TEST_F(TransportTest, OnlyTheNewestRequestIsAnswered) {
    const std::pair<Callback, bool> newerRequests[] = {
        {[&] { client.books.createNewBook({}); }, true},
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
    EXPECT_EQ(sent("/copy_international_story/try_load_comment_new.php"), 6u);
    EXPECT_EQ(takeAlert(), "Ошибка loadComments");
}

}  // namespace
}  // namespace moon::test
