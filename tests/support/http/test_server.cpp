/*
 * Runs an HTTP server inside the test process and spoils its answers on request. Each request is
 * recorded if the options ask for it, then matched against the queued rules, and then answered by
 * a rule's response or by the route with the longest matching prefix. The answer is turned into
 * raw bytes, which may be sent whole, cut short or kept back in `held` for `release`. Nothing runs
 * on a thread of its own, so progress needs the event loop, which `settle` drives until the
 * client's calls have ended or are held.
 */
#include "support/http/test_server.h"

#include <QAbstractHttpServer>
#include <QCoreApplication>
#include <QFile>
#include <QHttpServerRequest>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <set>
#include <stdexcept>

#include "platform/form.h"

namespace moon::test {
namespace {

/// Real time. Only a broken test gets this far.
constexpr Milliseconds kSettleLimit = 60s;
constexpr const char* kGarbage = "<br><b>Warning</b>: {\"\xff[ on line 7";

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != text.npos;
}

QByteArray contentOf(const std::filesystem::path& path) {
    QFile file(path);
    // A file that cannot be opened reads as empty, just like an empty file.
    return file.open(QFile::ReadOnly) ? file.readAll() : QByteArray();
}

Request toRequest(const QHttpServerRequest& received) {
    Request request{
        .method = received.method() == QHttpServerRequest::Method::Post ? "POST" : "GET",
        .path = received.url().path().toStdString(),
        .query = received.url().query(QUrl::FullyEncoded).toStdString(),
        .body = received.body().toStdString(),
    };
    for (const auto& [name, value] : received.headers()) {
        // Names are lowered here, so look-ups in `headers` must use lower case.
        request.headers[name.toLower().toStdString()] = value.toStdString();
    }
    return request;
}

std::string toWire(const Response& response) {
    std::string head = "HTTP/1.1 " + std::to_string(response.status) + " -\r\nConnection: close\r\n";
    for (const auto& [name, value] : response.headers) head += name + ": " + value + "\r\n";
    // The length is that of the whole body even if less is sent later, which is how a client can
    // tell that an answer was cut off.
    return head + "Content-Length: " + std::to_string(response.body.size()) + "\r\n\r\n" + response.body;
}

void send(QTcpSocket& socket, std::string_view bytes) {
    socket.write(bytes.data(), std::ssize(bytes));
}

void sendAndClose(QTcpSocket& socket, std::string_view bytes) {
    send(socket, bytes);
    // Qt closes the socket after the pending bytes are written, so the answer is not lost.
    socket.disconnectFromHost();
}

}  // namespace

std::string Request::field(std::string_view name) const {
    // Body and query are decoded as one form: "a=1" and "b=2" become "a=1&b=2".
    for (auto& [key, value] : form::decode(body + '&' + query)) {
        if (key == name) return std::move(value);
    }
    return {};
}

/// Qt parses the requests. The answers are written by hand, since they must be able to go wrong.
class TestServer::Listener final : public QAbstractHttpServer {
public:
    // With neither a fault nor a response, which is what `takeRule` returns when nothing matches,
    // the request goes to its route.
    struct Rule {
        std::string part;
        int times = 0;
        std::optional<Fault> fault;
        std::optional<Response> response;
    };

    struct Held {
        // Becomes null when Qt deletes the socket, for instance after the client has hung up, so
        // check it before use.
        QPointer<QTcpSocket> socket;
        std::string path;
        Http::InFlight call;
        std::string rest;
    };

    // Being a child of the application lets `settle` find every server of the process.
    explicit Listener(TestServerOptions given) : QAbstractHttpServer(qApp), options(std::move(given)) {
        if (!options.certificate.empty()) {
            sslSetup(QSslCertificate(contentOf(options.certificate)),
                     QSslKey(contentOf(options.privateKey), QSsl::Ec));
        }
        // Keeps the port that was really taken. If 0 was asked for, `url` and `comeBack` need the
        // actual number.
        options.port = listen(QHostAddress::LocalHost, options.port);
    }

    static bool anyHolds(const Http::InFlight& call) {
        return std::ranges::any_of(qApp->children(), [&](const QObject* child) {
            const auto* listener = dynamic_cast<const Listener*>(child);
            return listener && std::ranges::any_of(listener->held, [&](const Held& held) {
                       // The id alone is not enough. A stalled call counts as held once the
                       // client's `begun` agrees with what was sent; until then the head may still
                       // be on its way, and `settle` has to go on.
                       return held.call.id == call.id && held.call.begun == call.begun;
                   });
        });
    }

    TestServerOptions options;
    std::map<std::string, Handler, std::greater<>> routes;
    std::vector<Rule> rules;
    std::vector<Held> held;
    std::vector<Request> requests;

private:
    bool handleRequest(const QHttpServerRequest& received, QTcpSocket* socket) override {
        const Request request = toRequest(received);
        const std::string id = received.value(HttpOptions::kCallHeader).toStdString();
        // Qt's client repeats a GET whose connection breaks before an answer, as HTTP lets it. That
        // is still one call, and it breaks again. A repeated post is a fault, so it is recorded.
        const bool repeated = dropped_.contains(id);
        if (options.recordsRequests && (!repeated || request.method != "GET")) requests.push_back(request);
        if (!repeated) {
            const Rule rule = takeRule(request.path);
            if (rule.fault != Fault::Drop) {
                answer(request, id, rule, socket);
                return true;
            }
            // A request without the call header has an empty id. Storing that would make every
            // later request without one look like a repeat.
            if (!id.empty()) dropped_.insert(id);
        }
        socket->disconnectFromHost();
        return true;
    }

    void answer(const Request& request, const std::string& id, const Rule& rule, QTcpSocket* socket) {
        // The route runs now even if the answer is then held, so changing the route before
        // `release` does not change what is sent.
        const Response response = rule.response ? *rule.response : respond(request);
        const std::string wire = toWire(response);
        const bool stopsHalfWay = rule.fault == Fault::HalfBody || rule.fault == Fault::Stall;
        // Half of the body, rounded up, is kept back: of 10 bytes (10 + 1) / 2 = 5, of 1 byte that
        // one. With an empty body nothing is missing and the whole answer goes out.
        const std::size_t sent = rule.fault == Fault::Hold ? 0
                                 : stopsHalfWay            ? wire.size() - (response.body.size() + 1) / 2
                                                           : wire.size();
        send(*socket, std::string_view(wire).substr(0, sent));
        if (rule.fault == Fault::Hold || rule.fault == Fault::Stall) {
            // A held call has sent nothing, so it has not begun. A stalled one has begun if its
            // status is a success.
            const bool begun = sent > 0 && HttpAnswer{.status = response.status}.succeeded();
            held.push_back({socket, request.path, {id, begun}, wire.substr(sent)});
        } else {
            socket->disconnectFromHost();
        }
    }

    // `handleRequest` returns true on every path, so no request is left over for this.
    void missingHandler(const QHttpServerRequest&, QTcpSocket*) override {}

    Rule takeRule(std::string_view path) {
        // The oldest rule that matches and has uses left wins, so faults for the same path take
        // effect in the order they were queued. Used-up rules stay in the list with `times` at 0
        // and are skipped.
        for (Rule& rule : rules) {
            if (rule.times == 0 || !contains(path, rule.part)) continue;
            --rule.times;
            return rule;
        }
        return {};
    }

    Response respond(const Request& request) const {
        // In descending order a longer prefix comes before the shorter ones that it begins with.
        for (const auto& [prefix, handler] : routes) {
            if (request.path.starts_with(prefix)) return handler(request);
        }
        return Response::notFound();
    }

    // Outlives `heal`: a repeat of a call that was dropped earlier is broken even after the rules
    // are gone.
    std::set<std::string> dropped_;
};

TestServer::TestServer(TestServerOptions options)
    : listener_(std::make_unique<Listener>(std::move(options))) {}

TestServer::~TestServer() {
    goAway();
}

bool TestServer::listening() const {
    // Closed servers stay in the list, so their state is asked for, not their number.
    return std::ranges::any_of(listener_->servers(), &QTcpServer::isListening);
}

std::string TestServer::url(std::string_view path) const {
    const std::string scheme = listener_->options.certificate.empty() ? "http" : "https";
    return scheme + "://127.0.0.1:" + std::to_string(listener_->options.port) + std::string(path);
}

void TestServer::route(const std::string& prefix, Handler handler) {
    listener_->routes[prefix] = std::move(handler);
}

void TestServer::serve(const std::string& prefix, std::string body) {
    route(prefix, [body = std::move(body)](const Request&) { return Response{.body = body}; });
}

void TestServer::inject(Fault fault, std::string part, int times) {
    // These two need no special handling on the wire; they become ordinary complete answers that
    // replace the route.
    if (fault == Fault::Unavailable) return answerWith({.status = 503}, std::move(part), times);
    if (fault == Fault::Garble) return answerWith({.body = kGarbage}, std::move(part), times);
    listener_->rules.push_back({.part = std::move(part), .times = times, .fault = fault});
}

void TestServer::answerWith(Response response, std::string part, int times) {
    listener_->rules.push_back({.part = std::move(part), .times = times, .response = std::move(response)});
}

void TestServer::heal() {
    listener_->rules.clear();
}

void TestServer::release(std::string_view part) {
    std::erase_if(listener_->held, [&](const Listener::Held& held) {
        if (!contains(held.path, part)) return false;
        // The entry is removed even if its socket is gone, as there is nobody left to answer.
        if (held.socket) sendAndClose(*held.socket, held.rest);
        return true;
    });
}

// Routes, rules and recorded requests are kept, so after `comeBack` the server goes on as before.
// Held answers are discarded, since their connections are broken.
void TestServer::goAway() {
    for (QTcpServer* server : listener_->servers()) server->close();
    // Closing a server only stops new connections. The open sockets are descendants of the
    // listener and are cut here, with unsent bytes thrown away.
    for (QTcpSocket* socket : listener_->findChildren<QTcpSocket*>()) socket->abort();
    listener_->held.clear();
}

void TestServer::comeBack() {
    for (QTcpServer* server : listener_->servers())
        server->listen(QHostAddress::LocalHost, listener_->options.port);
}

std::vector<Request> TestServer::requests(std::string_view part) const {
    std::vector<Request> found = listener_->requests;
    std::erase_if(found, [&](const Request& request) { return !contains(request.path, part); });
    return found;
}

void settle(const Http& http) {
    // With no calls in flight this is true at once. It is evaluated anew on each round, so calls
    // started by callbacks are waited for too.
    const auto settled = [&] { return std::ranges::all_of(http.inFlight(), TestServer::Listener::anyHolds); };
    if (settled()) return;
    QTimer limit;
    limit.setSingleShot(true);
    limit.start(kSettleLimit);
    while (!settled()) {
        if (!limit.isActive())
            throw std::runtime_error("A request neither ends nor is held by a test server.");
        // Sleeps until something happens. The timer is itself an event, so the loop wakes and
        // reaches the check above even when the network stays silent.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

}  // namespace moon::test
