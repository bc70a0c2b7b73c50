#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/timers.h"

namespace moon {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string url;
    HttpHeaders headers;
    /// Sent by `post` only.
    std::string body;
};

/// A complete answer with a status below 500.
struct HttpAnswer {
    int status = 0;
    std::string body;

    /// False for an error page, such as that of a 404.
    bool succeeded() const { return status >= 200 && status < 300; }
};

/// Given nothing when there was no answer: a bad address, a refused or broken connection, an
/// untrusted certificate, a time-out, a body over the limit or a 5xx status.
using HttpListener = std::function<void(std::optional<HttpAnswer>)>;

/// A GET into a file. Exactly one of `onEnded` and `onFailed` is called; each callback may be empty.
struct Download {
    std::string url;
    Directory directory = Directory::Temporary;
    std::string name;
    /// The server has begun to send the file. An error page never begins.
    Callback onBegan;
    /// The whole file is stored under its name.
    Callback onEnded;
    /// No answer, an error status, half a body or a failed write. A file of that name stays as it was.
    Callback onFailed;
};

struct HttpOptions {
    /// How long a call may go without a byte moving, on the platform's clock.
    Milliseconds timeout = 30s;
    std::size_t maxBodyBytes = 128 << 20;
    /// For tests: any address but a loopback one gets no answer, at once, and each request names its
    /// call in the header `kCallHeader`, so that a test server can tell which calls it is holding.
    bool isolated = false;

    static constexpr const char* kCallHeader = "X-Request-Id";
};

/// A weak handle to a request or a download. Dropping the handle does not stop it.
class HttpCall {
public:
    HttpCall() = default;

    /// True while the call will still report its end.
    bool pending() const;

    /// Ends the call without any callback. Harmless when it has ended.
    void cancel();

private:
    friend class Http;
    class Transfer;
    explicit HttpCall(std::weak_ptr<Transfer> transfer) : transfer_(std::move(transfer)) {}

    std::weak_ptr<Transfer> transfer_;
};

/// The HTTP client: http and https only, on redirects too, with certificates verified. A post is
/// sent once: when its connection breaks before the answer, it ends without one. A post that is
/// redirected to another server ends without an answer. Callbacks come from
/// the event loop, never from inside the call that started the work, and not at all once their owner
/// is gone.
class Http {
public:
    Http(Timers& timers, Files& files, HttpOptions options = {});
    ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    HttpCall get(const HttpRequest& request, Owner owner, HttpListener listener);
    HttpCall post(const HttpRequest& request, Owner owner, HttpListener listener);
    HttpCall download(const Download& download, Owner owner = {});

    /// A call that waits for the network.
    struct InFlight {
        std::string id;
        /// Whether the head of its answer has arrived.
        bool begun = false;
    };
    std::vector<InFlight> inFlight() const;

private:
    struct Session;
    std::unique_ptr<Session> session_;
};

}  // namespace moon
