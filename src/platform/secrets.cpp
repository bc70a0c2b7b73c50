/*
 * Keeps secrets in the system's keychain, fronted by a memory of what was read, written or removed
 * in this run. A read that the memory cannot answer starts a job and a timer, and whichever
 * finishes first answers the listener. Writes and removals change the memory at once and leave the
 * keychain to follow, so later reads do not depend on how the job ends.
 */
#include "platform/secrets.h"

#include <qt6keychain/keychain.h>

#include <QTimer>

#include "platform/clock.h"
#include "platform/log.h"

namespace moon {
namespace {

/// Real time: the keychain is another process, which no replaced clock can hurry.
constexpr Milliseconds kPatience = 3s;

class Keychain final : public Secrets {
public:
    explicit Keychain(const std::string& service) : service_(QString::fromStdString(service)) {}

    void read(const std::string& name, Owner owner, Listener listener) override {
        // An entry without a value means removed, and is an answer too.
        if (const auto known = known_.find(name); known != known_.end()) return listener(known->second);

        const auto answerOnce = [this, name, owner,
                                 waiting = std::make_shared<Listener>(std::move(listener))] {
            // The job and the timer hold copies of this lambda but share one listener. Taking it
            // out leaves null for the second caller, so the listener runs at most once.
            const Listener listener = std::exchange(*waiting, nullptr);
            if (listener && !owner.gone()) listener(known_.contains(name) ? known_[name] : std::nullopt);
        };
        auto* job = new QKeychain::ReadPasswordJob(service_);
        QObject::connect(job, &QKeychain::Job::finished, &connections_, [this, job, name, answerOnce] {
            // What was written meanwhile is newer than this answer, and stays.
            if (job->error() == QKeychain::NoError) known_.try_emplace(name, job->textData().toStdString());
            // After the timeout this call does nothing, but a late secret is remembered by then
            // and serves the next read. An error stores no entry, so the next read asks the
            // keychain again.
            answerOnce();
        });
        QTimer::singleShot(kPatience, &connections_, answerOnce);
        start(job, name);
    }

    void write(const std::string& name, const std::string& secret) override {
        known_[name] = secret;
        auto* job = new QKeychain::WritePasswordJob(service_);
        job->setTextData(QString::fromStdString(secret));
        QObject::connect(job, &QKeychain::Job::finished, &connections_, [job] {
            if (job->error() != QKeychain::NoError)
                log_message("No keychain; the password lasts for this run.");
        });
        start(job, name);
    }

    void remove(const std::string& name) override {
        // Erasing the entry would send the next read to the keychain, where the old secret may
        // still be found until the job is done.
        known_[name] = std::nullopt;
        start(new QKeychain::DeletePasswordJob(service_), name);
    }

private:
    /// Jobs run one after another and delete themselves.
    static void start(QKeychain::Job* job, const std::string& name) {
        job->setKey(QString::fromStdString(name));
        // Without a keychain the job has to fail and not store the secret in plain text.
        job->setInsecureFallback(false);
        job->start();
    }

    QString service_;
    std::map<std::string, std::optional<std::string>> known_;
    // Context of the connections and the timer. When it is destroyed they are dropped, so none of
    // their lambdas runs on a keychain that is gone.
    QObject connections_;
};

}  // namespace

void MemorySecrets::read(const std::string& name, Owner owner, Listener listener) {
    if (owner.gone()) return;
    const auto found = secrets_.find(name);
    listener(found == secrets_.end() ? std::nullopt : std::optional(found->second));
}

std::shared_ptr<Secrets> systemKeychain(const std::string& service) {
    return std::make_shared<Keychain>(service);
}

}  // namespace moon
