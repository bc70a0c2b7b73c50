#pragma once

#include <memory>
#include <optional>
#include <utility>

namespace moon {

/// Whom a timer, a transition, a request or a listener belongs to. The work ends with its owner.
/// Display objects and `Lifetime`s convert to it; the default owner never ends.
class Owner {
public:
    Owner() = default;
    explicit Owner(std::weak_ptr<const void> token) : token_(std::move(token)) {}

    bool gone() const { return token_ && token_->expired(); }

private:
    std::optional<std::weak_ptr<const void>> token_;
};

/// Makes an ordinary object, or one phase of its life, the owner of pending work.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    operator Owner() const { return Owner(token_); }

    /// Ends all work given to this lifetime so far. Work given later runs as usual.
    void renew() { token_ = std::make_shared<char>(); }

private:
    std::shared_ptr<const void> token_ = std::make_shared<char>();
};

}  // namespace moon
