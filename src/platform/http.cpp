#include "platform/http.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUuid>
#include <algorithm>

namespace moon {
namespace {

enum class Method { Get, Post };

bool isReachable(const QUrl& url, const HttpOptions& options) {
    if (!url.isValid() || url.host().isEmpty()) return false;
    if (url.scheme() != "http" && url.scheme() != "https") return false;
    return !options.isolated || QHostAddress(url.host()).isLoopback();
}

int portOf(const QUrl& url) {
    constexpr int kHttpPort = 80;
    constexpr int kHttpsPort = 443;
    return url.port(url.scheme() == "https" ? kHttpsPort : kHttpPort);
}

/// Whether the redirect leads to another server than the one that the request was sent to. Only a
/// step from http to https on the same host stays with it.
bool leavesItsServer(const QUrl& from, const QUrl& to) {
    if (from.host().compare(to.host(), Qt::CaseInsensitive) != 0) return true;
    const bool secured = from.scheme() == "http" && to.scheme() == "https";
    return !secured && (from.scheme() != to.scheme() || portOf(from) != portOf(to));
}

QNetworkRequest toNetworkRequest(const QUrl& url, const HttpHeaders& headers, const HttpOptions& options) {
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setDecompressedSafetyCheckThreshold(static_cast<qint64>(options.maxBodyBytes));
    for (const auto& [name, value] : headers) request.setRawHeader(name.c_str(), value.c_str());
    if (options.isolated) request.setRawHeader(HttpOptions::kCallHeader, QUuid::createUuid().toByteArray());
    return request;
}

/// A body that is read once, and once more for each redirect that we follow. Qt's client sends a
/// request again by itself when its connection closes before the answer, but only if it can read the
/// body again, and it reads a body that it may not buffer from the device itself. So a post reaches
/// the server once.
class OneReadBody final : public QIODevice {
public:
    explicit OneReadBody(const std::string& body) : bytes_(QByteArray::fromStdString(body)) {
        QIODevice::open(ReadOnly | Unbuffered);
    }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return unread(); }

    /// What Qt asks before it sends the body again: yes once after a redirect's head, else no.
    bool reset() override {
        if (!mayRewind_) return false;
        mayRewind_ = false;
        read_ = 0;
        return true;
    }

    /// The head of a redirect has come: the request to its target may read the body anew.
    void allowRewind() { mayRewind_ = true; }

private:
    qint64 unread() const { return bytes_.size() - read_; }

    qint64 readData(char* data, qint64 maxSize) override {
        if (unread() == 0) return -1;
        const qint64 size = std::min(maxSize, unread());
        std::copy_n(bytes_.constData() + read_, size, data);
        read_ += size;
        return size;
    }

    qint64 writeData(const char*, qint64) override { return -1; }

    const QByteArray bytes_;
    qint64 read_ = 0;
    bool mayRewind_ = false;
};

}  // namespace

/// One exchange, from its request to its single report. It lives in its session's list until then.
class HttpCall::Transfer {
public:
    using List = std::vector<std::shared_ptr<Transfer>>;

    struct Receiver {
        Owner owner;
        Callback onBegan;
        HttpListener onEnd;
    };

    Transfer(List& list, Timers& timers, const HttpOptions& options, Receiver receiver)
        : list_(list), timers_(timers), options_(options), receiver_(std::move(receiver)) {}

    ~Transfer() {
        deadline_.cancel();
        if (!reply_) return;
        QObject::disconnect(reply_, nullptr, &connections_, nullptr);
        reply_->abort();
        reply_->deleteLater();
    }

    void follow(QNetworkReply* reply) {
        reply_ = reply;
        // Qt turns a post into a get for some redirects.
        posted_ = reply->operation() == QNetworkAccessManager::PostOperation;
        QObject::connect(
            reply, &QNetworkReply::redirected, &connections_,
            [this, from = reply->url()](const QUrl& to) mutable { redirect(std::exchange(from, to), to); });
        QObject::connect(reply, &QNetworkReply::uploadProgress, &connections_, [this] { extendDeadline(); });
        QObject::connect(reply, &QNetworkReply::metaDataChanged, &connections_, [this] { receiveHead(); });
        QObject::connect(reply, &QNetworkReply::readyRead, &connections_, [this] { receiveBody(); });
        QObject::connect(reply, &QNetworkReply::finished, &connections_, [this] { end(takeAnswer()); });
        extendDeadline();
    }

    void failAfter(Milliseconds delay) {
        deadline_.cancel();
        deadline_ = timers_.after(delay, [this] { end(std::nullopt); });
    }

    /// Destroys this transfer.
    void drop() {
        const auto place = std::ranges::find(list_, this, &std::shared_ptr<Transfer>::get);
        if (place == list_.end()) return;
        // What the callbacks hold goes only after the list is whole again: it may cancel other calls.
        const auto last = std::move(*place);
        list_.erase(place);
    }

    bool wanted() const { return !receiver_.owner.gone(); }

    std::optional<Http::InFlight> inFlight() const {
        if (!reply_) return std::nullopt;
        return Http::InFlight{reply_->request().rawHeader(HttpOptions::kCallHeader).toStdString(), begun_};
    }

private:
    int status() const { return reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }

    void extendDeadline() { failAfter(options_.timeout); }

    void redirect(const QUrl& from, const QUrl& to) {
        const bool downgrade = from.scheme() == "https" && to.scheme() != "https";
        // A post, which may carry an account's password, is answered by no server but its own.
        const bool movesPost = posted_ && leavesItsServer(from, to);
        if (downgrade || movesPost || !isReachable(to, options_)) return end(std::nullopt);
        Q_EMIT reply_->redirectAllowed();
    }

    void receiveHead() {
        if (status() / 100 == 3) {
            if (auto* const body = reply_->findChild<OneReadBody*>()) body->allowRewind();
        }
        extendDeadline();
        if (begun_ || !HttpAnswer{.status = status()}.succeeded()) return;
        begun_ = true;
        if (const Callback onBegan = std::move(receiver_.onBegan); onBegan && wanted()) onBegan();
    }

    void receiveBody() {
        extendDeadline();
        const QByteArray bytes = reply_->readAll();
        body_.append(bytes.data(), bytes.size());
        if (body_.size() > options_.maxBodyBytes || !wanted()) end(std::nullopt);
    }

    /// Qt may report no error for a connection that closed right behind the last bytes it read.
    bool isCutShort() const {
        const bool countsPackedBytes = reply_->hasRawHeader("Content-Encoding");
        return !countsPackedBytes &&
               body_.size() < reply_->header(QNetworkRequest::ContentLengthHeader).toULongLong();
    }

    std::optional<HttpAnswer> takeAnswer() {
        // Qt reports a 4xx status as an error of the content, numbered after those of the connection.
        const bool isErrorPage = status() >= 400 && reply_->error() >= QNetworkReply::ContentAccessDenied;
        const bool complete = reply_->error() == QNetworkReply::NoError || isErrorPage;
        if (!complete || isCutShort() || status() < 200 || status() >= 500) return std::nullopt;
        return HttpAnswer{.status = status(), .body = std::move(body_)};
    }

    void end(std::optional<HttpAnswer> answer) {
        const Receiver receiver = std::move(receiver_);
        drop();
        if (receiver.onEnd && !receiver.owner.gone()) receiver.onEnd(std::move(answer));
    }

    List& list_;
    Timers& timers_;
    const HttpOptions& options_;
    Receiver receiver_;
    QNetworkReply* reply_ = nullptr;
    QObject connections_;
    Timer deadline_;
    bool begun_ = false;
    bool posted_ = false;
    std::string body_;
};

bool HttpCall::pending() const {
    const auto transfer = transfer_.lock();
    return transfer && transfer->wanted();
}

void HttpCall::cancel() {
    if (const auto transfer = transfer_.lock()) transfer->drop();
}

struct Http::Session {
    using Transfer = HttpCall::Transfer;

    HttpCall start(Method method, const HttpRequest& request, Transfer::Receiver receiver) {
        const auto transfer = std::make_shared<Transfer>(transfers, timers, options, std::move(receiver));
        transfers.push_back(transfer);
        const QUrl url(QString::fromStdString(request.url));
        if (isReachable(url, options)) {
            transfer->follow(send(method, toNetworkRequest(url, request.headers, options), request.body));
        } else {
            transfer->failAfter(0ms);
        }
        return HttpCall(transfer);
    }

    QNetworkReply* send(Method method, const QNetworkRequest& request, const std::string& body) {
        if (!manager) manager.emplace();
        if (method == Method::Get) return manager->get(request);
        QNetworkRequest once = request;
        once.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        once.setHeader(QNetworkRequest::ContentLengthHeader, static_cast<qint64>(body.size()));
        auto* const device = new OneReadBody(body);
        QNetworkReply* const reply = manager->post(once, device);
        device->setParent(reply);
        return reply;
    }

    Timers& timers;
    Files& files;
    HttpOptions options;
    /// Made by the first request, to keep it out of the start-up.
    std::optional<QNetworkAccessManager> manager;
    Transfer::List transfers;
};

Http::Http(Timers& timers, Files& files, HttpOptions options)
    : session_(new Session{timers, files, options}) {}

Http::~Http() {
    while (!session_->transfers.empty()) session_->transfers.back()->drop();
}

HttpCall Http::get(const HttpRequest& request, Owner owner, HttpListener listener) {
    return session_->start(Method::Get, request, {.owner = std::move(owner), .onEnd = std::move(listener)});
}

HttpCall Http::post(const HttpRequest& request, Owner owner, HttpListener listener) {
    return session_->start(Method::Post, request, {.owner = std::move(owner), .onEnd = std::move(listener)});
}

HttpCall Http::download(const Download& download, Owner owner) {
    const auto store = [&files = session_->files, download](std::optional<HttpAnswer> answer) {
        const bool stored =
            answer && answer->succeeded() && files.write(download.directory, download.name, answer->body);
        if (const Callback& report = stored ? download.onEnded : download.onFailed) report();
    };
    return session_->start(Method::Get, {.url = download.url},
                           {.owner = std::move(owner), .onBegan = download.onBegan, .onEnd = store});
}

std::vector<Http::InFlight> Http::inFlight() const {
    std::vector<InFlight> calls;
    for (const auto& transfer : session_->transfers) {
        if (auto call = transfer->inFlight()) calls.push_back(std::move(*call));
    }
    return calls;
}

}  // namespace moon
