#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/http.h"

namespace moon::test {

struct Request {
    std::string method;
    std::string path;
    /// As it was sent, without the "?".
    std::string query;
    /// By lower-case name.
    std::map<std::string, std::string> headers;
    std::string body;

    /// The decoded value of a form field of the body or the query; empty when there is none.
    std::string field(std::string_view name) const;
};

struct Response {
    int status = 200;
    std::string body;
    HttpHeaders headers;

    static Response notFound() { return {.status = 404, .body = "<html>404 Not Found</html>"}; }
};

enum class Fault {
    /// The connection breaks. The request is recorded, but its route does not run.
    Drop,
    /// The status 503, in place of the route.
    Unavailable,
    /// The status 200 and a body that is neither JSON nor a picture, in place of the route.
    Garble,
    /// The connection breaks half-way through the body.
    HalfBody,
    /// Nothing is sent until `release`.
    Hold,
    /// The head and half of the body are sent, the rest on `release`.
    Stall,
};

struct TestServerOptions {
    /// 0 takes a free one.
    std::uint16_t port = 0;
    /// PEM files. With them the server speaks https.
    std::filesystem::path certificate;
    std::filesystem::path privateKey;
    bool recordsRequests = true;
};

/// A real HTTP server on 127.0.0.1 that can be told to misbehave. It runs on the caller's event loop:
/// in a test, whenever `settle` is called, which every wait of a test driver does.
class TestServer {
public:
    using Handler = std::function<Response(const Request&)>;
    static constexpr int kAlways = std::numeric_limits<int>::max();

    explicit TestServer(TestServerOptions options = {});
    ~TestServer();

    bool listening() const;

    /// For instance "http://127.0.0.1:40123/cover.png" for "/cover.png".
    std::string url(std::string_view path = "/") const;

    /// Answers every path that begins with `prefix`. The longest prefix wins; with none, a 404.
    void route(const std::string& prefix, Handler handler);
    void serve(const std::string& prefix, std::string body);

    /// Spoils the next `times` requests whose path contains `part`; every path contains "".
    void inject(Fault fault, std::string part, int times = 1);

    /// Answers the next `times` such requests with `response`, in place of their route.
    void answerWith(Response response, std::string part, int times = 1);

    /// Forgets what `inject` and `answerWith` have not yet done.
    void heal();

    /// Sends what is held or stalled for paths that contain `part`.
    void release(std::string_view part = {});

    /// Breaks every connection and refuses new ones, until `comeBack`.
    void goAway();
    void comeBack();

    /// The requests received so far whose path contains `part`, oldest first.
    std::vector<Request> requests(std::string_view part = {}) const;

private:
    class Listener;
    friend void settle(const Http& http);

    std::unique_ptr<Listener> listener_;
};

/// Runs the event loop until every call of `http` has ended or is being held by a `TestServer`, calls
/// started by their callbacks included. So the network takes no time at all on a manual clock.
void settle(const Http& http);

}  // namespace moon::test
