#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/lifetime.h"

namespace moon {

/// A weak handle to an added listener. Dropping the handle does not remove the listener.
class Subscription {
public:
    Subscription() = default;

    bool active() const {
        const auto state = state_.lock();
        return state && state->live();
    }

    /// Removes the listener. Harmless when it is gone, and from inside the listener itself.
    void cancel() const {
        if (const auto state = state_.lock()) state->cancelled = true;
    }

private:
    template <class Event>
    friend class Listeners;

    struct State {
        Owner owner;
        bool cancelled = false;

        bool live() const { return !cancelled && !owner.gone(); }
    };

    explicit Subscription(std::weak_ptr<State> state) : state_(std::move(state)) {}

    std::weak_ptr<State> state_;
};

/// Answers true to consume the event, so that nothing behind its object receives it.
template <class Event>
using Listener = std::function<bool(const Event&)>;

/// The listeners of one kind of event on one object. A listener may add others, cancel any, and
/// destroy the list itself.
template <class Event>
class Listeners {
public:
    Listeners() = default;
    Listeners(const Listeners&) = delete;
    Listeners& operator=(const Listeners&) = delete;
    ~Listeners() {
        for (const auto& entry : entries_) entry->cancelled = true;
    }

    Subscription add(Owner owner, Listener<Event> listener) {
        if (!listener) return {};
        prune();
        entries_.push_back(std::make_shared<Entry>(Entry{{std::move(owner)}, std::move(listener)}));
        return Subscription(entries_.back());
    }

    /// Adds a listener that never consumes.
    Subscription observe(Owner owner, std::function<void(const Event&)> observer) {
        if (!observer) return {};
        return add(std::move(owner), [observer = std::move(observer)](const Event& event) {
            observer(event);
            return false;
        });
    }

    /// Calls every listener, oldest first. True when any of them consumed the event.
    bool send(const Event& event) const {
        bool consumed = false;
        for (const auto& entry : std::vector(entries_)) {
            if (entry->live() && entry->listener(event)) consumed = true;
        }
        return consumed;
    }

    bool empty() {
        prune();
        return entries_.empty();
    }

private:
    struct Entry : Subscription::State {
        Listener<Event> listener;
    };

    void prune() {
        std::erase_if(entries_, [](const auto& entry) { return !entry->live(); });
    }

    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace moon
