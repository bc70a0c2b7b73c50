#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/lifetime.h"

namespace moon {

/// The protected store, for what must never reach a plain file. No operation blocks.
class Secrets {
public:
    using Listener = std::function<void(std::optional<std::string>)>;

    virtual ~Secrets() = default;

    /// Gives the secret, or nothing. One that was written, removed or read earlier in the run is
    /// given before `read` returns; otherwise the store is asked, which takes a few seconds at most.
    virtual void read(const std::string& name, Owner owner, Listener listener) = 0;
    virtual void write(const std::string& name, const std::string& secret) = 0;
    virtual void remove(const std::string& name) = 0;
};

/// Secrets that last as long as this object. It always answers at once.
class MemorySecrets final : public Secrets {
public:
    void read(const std::string& name, Owner owner, Listener listener) override;
    void write(const std::string& name, const std::string& secret) override { secrets_[name] = secret; }
    void remove(const std::string& name) override { secrets_.erase(name); }

private:
    std::map<std::string, std::string> secrets_;
};

/// The system's keychain, under the name of an edition. Where no keychain answers, secrets are kept
/// for the run only.
std::shared_ptr<Secrets> systemKeychain(const std::string& service);

}  // namespace moon
