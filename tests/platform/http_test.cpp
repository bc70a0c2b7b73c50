/*
 * Drives the HTTP client against a local test server, with a clock that moves when a test says so.
 * Listeners write what they hear into `events`, and the tests compare that list. A call merely
 * starts a request; wait() then lets the traffic run, moves the clock and fires the timers that
 * are due. Time-outs of half a minute are thus reached without real waiting. Downloads land in a
 * temporary directory, where the file store reads them back.
 */
#include "platform/http.h"

#include <gmock/gmock.h>

#include <QSslConfiguration>
#include <cstdlib>

#include "platform/form.h"
#include "support/http/test_server.h"
#include "support/temp_dir.h"

namespace moon::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class HttpTest : public testing::Test {
protected:
    HttpTest() { server.serve("/file", "0123456789"); }

    // The first settle delivers answers already on their way, so that moving the clock cannot time
    // them out. The second delivers what the timers set off.
    void wait(Milliseconds time = 1ms) {
        settle(http);
        clock.advance(time);
        timers.runDue();
        settle(http);
    }

    // Makes one string of each report: status and body, such as "200 0123456789", or "no answer"
    // when the optional is empty.
    HttpListener record() {
        return [this](std::optional<HttpAnswer> answer) {
            events.push_back(answer ? std::to_string(answer->status) + " " + answer->body : "no answer");
        };
    }

    // Returns the single report, or the whole list printed when there were none or several, so a
    // doubled or lost report shows up as a mismatch.
    std::string fetch(const std::string& url) {
        events.clear();
        http.get({.url = url}, {}, record());
        EXPECT_THAT(events, IsEmpty()) << "reported from inside the call";
        wait();
        return events.size() == 1 ? events[0] : testing::PrintToString(events);
    }

    // Clears the earlier events, so each download is judged alone. Most callers drop the returned
    // call, and the download goes on without it.
    HttpCall download(const std::string& path, const std::string& name = "copy") {
        events.clear();
        return http.download({.url = server.url(path),
                              .name = name,
                              .onBegan = [this] { events.emplace_back("began"); },
                              .onEnded = [this] { events.emplace_back("ended"); },
                              .onFailed = [this] { events.emplace_back("failed"); }});
    }

    void redirect(const std::string& from, const std::string& to) {
        server.route(from, [to](const Request&) {
            return Response{.status = 302, .body = "moved", .headers = {{"Location", to}}};
        });
    }

    TempDir dir;
    ManualClock clock;
    Timers timers{clock};
    Files files{{.temporary = dir.path()}};
    TestServer server;
    // The clock, timers and files come first because each is handed to a later member. The body
    // limit is low enough for a test to pass it by one byte.
    Http http{timers, files, {.maxBodyBytes = 100'000, .isolated = true}};
    std::vector<std::string> events;
};

TEST_F(HttpTest, PostsAFormThatTheServerReadsBackExactly) {
    // Holds the separators of a form, a line break, a letter of two bytes and a literal "%41",
    // which would turn into "A" if it were decoded twice.
    const std::string text = "a&b=c+d \n%41 я";
    server.route("/echo", [](const Request& request) { return Response{.body = request.field("text")}; });
    http.post(
        {.url = server.url("/echo"),
         .headers = {{"Content-Type", "application/x-www-form-urlencoded"}, {"Accept-Language", "en-US"}},
         .body = form::encode({{"empty", ""}, {"text", text}})},
        {}, record());
    wait();

    EXPECT_THAT(events, ElementsAre("200 " + text));
    const Request request = server.requests().at(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.headers.at("accept-language"), "en-US");
    // A space becomes %20 and not "+", and the percent sign itself is escaped, so "%41" travels as
    // "%2541".
    EXPECT_EQ(request.body, "empty=&text=a%26b%3Dc%2Bd%20%0A%2541%20%D1%8F");
}

TEST_F(HttpTest, TellsAnAnswerFromNoAnswer) {
    // An error status is still an answer, with its body. The faults below leave the listener
    // without one.
    EXPECT_EQ(fetch(server.url("/missing")), "404 <html>404 Not Found</html>");
    for (const Fault fault : {Fault::Drop, Fault::Unavailable, Fault::HalfBody}) {
        server.inject(fault, "/file");
        EXPECT_EQ(fetch(server.url("/file")), "no answer") << static_cast<int>(fault);
    }
    // Three faults and three requests: the client did not ask again on its own.
    EXPECT_EQ(server.requests("/file").size(), 3u);

    // One byte above the limit of 100,000 that the fixture sets.
    server.serve("/huge", std::string(100'001, 'x'));
    EXPECT_EQ(fetch(server.url("/huge")), "no answer");
    server.goAway();
    EXPECT_EQ(fetch(server.url("/file")), "no answer");
    server.comeBack();
    EXPECT_EQ(fetch(server.url("/file")), "200 0123456789");
}

TEST_F(HttpTest, APostReachesTheServerOnceAlsoWhenItsConnectionBreaksOrItIsRedirected) {
    server.route("/comment", [](const Request& request) { return Response{.body = request.body}; });
    const auto post = [&](const std::string& path, const std::string& body) {
        events.clear();
        http.post({.url = server.url(path), .body = body}, {}, record());
        wait();
        return events.size() == 1 ? events[0] : testing::PrintToString(events);
    };
    // The server notes the request before it drops the connection, so a silent second try would
    // appear in `received` as a second "text=1".
    server.inject(Fault::Drop, "/comment");
    EXPECT_EQ(post("/comment", "text=1"), "no answer");

    // Status 307 keeps the method and the body. Two such answers serve the two posts below; the
    // drop hits the first one after its redirect.
    server.answerWith({.status = 307, .headers = {{"Location", server.url("/comment")}}}, "/moved", 2);
    server.inject(Fault::Drop, "/comment");
    EXPECT_EQ(post("/moved", "text=2"), "no answer");
    EXPECT_EQ(post("/moved", "text=3"), "200 text=3");

    std::vector<std::string> received;
    for (const Request& request : server.requests("/comment")) received.push_back(request.body);
    EXPECT_THAT(received, ElementsAre("text=1", "text=2", "text=3"));
}

TEST_F(HttpTest, APostIsRedirectedToNoOtherServer) {
    TestServer other;
    other.route("/login", [](const Request& request) { return Response{.body = request.body}; });
    server.route("/login", [](const Request& request) { return Response{.body = request.body}; });
    const auto postVia = [&](int status, const std::string& to) {
        server.answerWith({.status = status, .headers = {{"Location", to}}}, "/moved");
        events.clear();
        http.post({.url = server.url("/moved"), .body = "pass=secret"}, {}, record());
        wait();
        return events.size() == 1 ? events[0] : testing::PrintToString(events);
    };
    // The five statuses differ in whether the method and body are kept, but none may lead a post
    // to another server.
    for (const int status : {301, 302, 303, 307, 308})
        EXPECT_EQ(postVia(status, other.url("/login")), "no answer") << status;
    // Not even a request without the body may have arrived there.
    EXPECT_THAT(other.requests(), IsEmpty());
    EXPECT_EQ(postVia(307, server.url("/login")), "200 pass=secret") << "its own server";

    // A get carries no body, so it may cross to another server; the echo is empty and leaves "200
    // " alone.
    redirect("/jump", other.url("/login"));
    EXPECT_EQ(fetch(server.url("/jump")), "200 ") << "a download may come from elsewhere";
}

TEST_F(HttpTest, ReachesOnlyWebAddressesAlsoThroughRedirects) {
    // The file is real and readable, so a client that opened local addresses would report its
    // content.
    ASSERT_TRUE(files.write(Directory::Temporary, "secret", "secret"));
    const std::string local = dir.path() / "secret";
    for (const std::string& url : std::initializer_list<std::string>{
             "file://" + local, "data:,text", "ftp://127.0.0.1/file", "http://192.0.2.1/file"}) {
        EXPECT_EQ(fetch(url), "no answer") << url;
        redirect("/jump", url);
        EXPECT_EQ(fetch(server.url("/jump")), "no answer") << "redirect to " << url;
    }
    EXPECT_EQ(fetch(local), "no answer");
    // A redirect to itself must end in no answer and not go round for ever.
    redirect("/jump", "/jump");
    EXPECT_EQ(fetch(server.url("/jump")), "no answer");
    // A relative target is resolved against the server that sent it.
    redirect("/jump", "/file");
    EXPECT_EQ(fetch(server.url("/jump")), "200 0123456789");
}

TEST_F(HttpTest, RefusesAnUntrustedCertificate) {
    const std::string command = "cd '" + dir.path().string() +
                                "' && openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes"
                                " -subj /CN=test -addext subjectAltName=IP:127.0.0.1"
                                " -keyout key.pem -out certificate.pem 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const TestServerOptions https{.certificate = dir.path() / "certificate.pem",
                                  .privateKey = dir.path() / "key.pem"};
    const TestServer untrusted(https);
    EXPECT_EQ(fetch(untrusted.url()), "no answer");
    // The connection fails before any request is sent.
    EXPECT_THAT(untrusted.requests(), IsEmpty());

    // Trust is all that was missing.
    const QSslConfiguration usual = QSslConfiguration::defaultConfiguration();
    // The default configuration is shared by the whole process, so the usual one is put back at
    // the end. The checks in between are EXPECT, which do not leave the test early.
    QSslConfiguration trusting = usual;
    trusting.addCaCertificates(QString::fromStdString(dir.path() / "certificate.pem"));
    QSslConfiguration::setDefaultConfiguration(trusting);
    TestServer secure(https);
    secure.serve("/", "private");
    EXPECT_EQ(fetch(secure.url()), "200 private");
    // The certificate is trusted by now, so the refusal comes from the step down to http.
    secure.answerWith({.status = 302, .headers = {{"Location", server.url("/file")}}}, "");
    EXPECT_EQ(fetch(secure.url()), "no answer") << "a redirect from https to http";
    QSslConfiguration::setDefaultConfiguration(usual);
}

TEST_F(HttpTest, TimesOutOnThePlatformsClockCountingFromTheLastByte) {
    server.inject(Fault::Hold, "/file", 2);
    http.get({.url = server.url("/file")}, {}, record());
    // The limit is 30 seconds: nothing is reported at 29, and one second more ends the call.
    wait(29s);
    EXPECT_THAT(events, IsEmpty());
    wait(1s);
    EXPECT_THAT(events, ElementsAre("no answer"));

    redirect("/file/slow", "/stalled");
    server.serve("/stalled", "0123456789");
    server.inject(Fault::Stall, "/stalled");
    download("/file/slow");
    // The second hold delays the redirect. Its release brings new bytes after 20 seconds, and the
    // count starts again, so the download is alive after 40 seconds in all, with 20 since the last
    // byte.
    wait(20s);
    server.release("/file");
    wait(20s);
    EXPECT_THAT(events, ElementsAre("began"));
    server.release();
    wait();
    EXPECT_THAT(events, ElementsAre("began", "ended"));
    EXPECT_EQ(files.read(Directory::Temporary, "copy"), "0123456789");
}

TEST_F(HttpTest, ACallEndsSilentlyWhenCancelledOrWhenItsOwnerGoes) {
    Lifetime owner;
    HttpCall cancelled = http.get({.url = server.url("/file")}, {}, record());
    // This call is tied to `owner`, and renewing the owner ends it just as cancel() ends the
    // other.
    const HttpCall orphaned = http.get({.url = server.url("/file")}, owner, record());
    EXPECT_TRUE(cancelled.pending() && orphaned.pending());
    cancelled.cancel();
    owner.renew();
    EXPECT_FALSE(cancelled.pending() || orphaned.pending());

    // Declared before the call starts, because the callback refers to it and cancels the download
    // from inside its own report.
    HttpCall selfCancelling;
    selfCancelling = http.download(
        {.url = server.url("/file"), .name = "copy", .onBegan = [&] { selfCancelling.cancel(); }});
    // Well past the time-out, so a late "no answer" would have been heard as well.
    wait(1min);
    EXPECT_THAT(events, IsEmpty());
    EXPECT_THAT(files.list(Directory::Temporary), IsEmpty());
}

TEST_F(HttpTest, AFailedDownloadLeavesTheOldFile) {
    ASSERT_TRUE(files.write(Directory::Temporary, "copy", "old"));
    // An error status fails the download before it begins, so "began" is not reported. Those cut
    // off in mid-body have begun.
    download("/missing");
    wait();
    EXPECT_THAT(events, ElementsAre("failed"));

    server.inject(Fault::HalfBody, "/file");
    download("/file");
    wait();
    EXPECT_THAT(events, ElementsAre("began", "failed"));

    server.inject(Fault::Stall, "/file");
    download("/file");
    wait();
    server.goAway();
    wait();
    EXPECT_THAT(events, ElementsAre("began", "failed"));

    server.comeBack();
    // The name leads out of the directory. The download begins all the same and then fails,
    // without touching a file.
    download("/file", "../copy");
    wait();
    EXPECT_THAT(events, ElementsAre("began", "failed"));

    EXPECT_THAT(files.list(Directory::Temporary), ElementsAre("copy"));
    EXPECT_EQ(files.read(Directory::Temporary, "copy"), "old");
}

}  // namespace
}  // namespace moon::test
