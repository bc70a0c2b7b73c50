#include <gmock/gmock.h>

#include <QProcess>

#include "online/server/transport.h"
#include "support/app/with_server.h"

namespace moon::test {
namespace {

using testing::HasSubstr;
using testing::Not;

class StandInTest : public testing::Test {
protected:
    // The callback fills a local of this call, so the answer has to arrive during the wait.
    // Without one the text stays "no answer", which matches no expectation.
    std::string ask(const std::string& address, const std::string& operation, const std::string& body) {
        std::string text = "no answer";
        device->http.post(formRequest(address + "international_story/" + operation + ".php", body), {},
                          [&](std::optional<HttpAnswer> answer) { text = answer ? answer->body : text; });
        device.wait(1ms);
        return text;
    }

    TestPlatform device;
};

TEST_F(StandInTest, OnlyItsAuthorChangesABookOrReadsItsDraft) {
    StandInServer server;
    const auto post = [&](const std::string& operation, const std::string& body) {
        return ask(server.url(), operation, body);
    };
    // Operations differ in the field that names the book, so both id and bookId are sent. The
    // first book created is expected to get number 5001.
    const std::string ann = "userId=u1&email=ann@a&pass=1&id=5001&bookId=5001";
    const std::string bo = "userId=u2&email=bo@b&pass=2&id=5001&bookId=5001";
    const std::string pages = R"(&json=[{"id":1,"text":"secret"}]&name=Tale)";
    ASSERT_EQ(post("try_register", ann), "ok");
    ASSERT_EQ(post("try_register", bo), "ok");
    ASSERT_EQ(post("try_create_book", ann + "&language=ru"), "ok");
    ASSERT_EQ(post("try_update_book_v3", ann + pages + "&state=0"), "ok");

    // The second stranger has Ann's email with Bo's password, so knowing an email alone must not
    // be enough.
    for (const std::string& stranger : {bo, std::string("email=ann@a&pass=2&id=5001&bookId=5001")}) {
        for (const char* operation : {"try_load_book", "try_load_book_and_info", "try_update_book_v3",
                                      "try_copy_book", "try_drop_book", "isAuthor"}) {
            EXPECT_EQ(post(operation, stranger + pages), "no") << operation;
        }
    }
    const auto shelves = [&] {
        return post("get_all_books_with_waitingForModeration", "language=ru&genre=%25");
    };
    EXPECT_THAT(shelves(), Not(HasSubstr("Tale")));

    EXPECT_EQ(post("isAuthor", ann), "yes");
    // With state 0 the book was missing from the list. State 2 lists it and lets Bo read it.
    EXPECT_EQ(post("try_update_book_v3", ann + pages + "&state=2"), "ok");
    EXPECT_THAT(shelves(), HasSubstr("Tale"));
    EXPECT_THAT(post("try_load_book", bo), HasSubstr("secret"));
    EXPECT_EQ(post("try_drop_book", ann), "ok");
    EXPECT_EQ(post("try_load_book", ann), "no");
}

TEST_F(StandInTest, TheExecutableStartsWithTheShippedBooksAndKeepsWhatItIsGiven) {
    const QString dataDir = QString::fromStdString(device.dir() / "server");
    // Port 0 lets the system pick a free port, so the address is read from the first line that the
    // process prints. Killing it allows no saving on exit: data must already be written when a
    // request is answered.
    const auto withServer = [&](auto use) {
        QProcess process;
        process.start(QString::fromStdString(binaryDir() / "stand-in-server"),
                      {"--port", "0", "--data-dir", dataDir});
        ASSERT_TRUE(process.waitForReadyRead());
        use(std::get<Settings>(loadSettings(process.readLine().trimmed().toStdString())).serverAddress);
        process.kill();
        process.waitForFinished();
    };
    const std::string ann = "userId=u1&email=ann@a&pass=opensesame&id=5001";
    withServer([&](const std::string& address) {
        EXPECT_THAT(ask(address, "get_all_books_with_waitingForModeration", "genre=fantasy"),
                    HasSubstr(R"("id":1001)"));
        EXPECT_EQ(ask(address, "try_register", ann), "ok");
        EXPECT_EQ(ask(address, "try_create_book", ann), "ok");
        EXPECT_EQ(ask(address, "try_update_book_v3", ann + R"(&json=[{"id":1}])"), "ok");
        EXPECT_EQ(ask(address, "try_create_comment", "bookId=1001&text=Lovely"), "ok");
    });
    withServer([&](const std::string& address) {
        EXPECT_EQ(ask(address, "try_load_book", ann), R"([{"id":1}])");
        EXPECT_THAT(ask(address, "try_load_comment_new", "id=1001"), HasSubstr("Lovely"));
    });
    // grep exits with 1 when nothing matches and with 2 on an error, so a missing directory fails
    // here too.
    EXPECT_EQ(QProcess::execute("grep", {"-rq", "opensesame", dataDir}), 1);
}

}  // namespace
}  // namespace moon::test
