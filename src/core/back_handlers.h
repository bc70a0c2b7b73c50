#pragma once

#include <algorithm>
#include <concepts>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/lifetime.h"

namespace moon {

/// What the back key does. Made from any function without arguments; one that answers true leaves
/// the key to the operating system. Copies of one handler compare equal.
class BackHandler {
public:
    /// A handler that consumes the key and does nothing.
    BackHandler() = default;

    template <std::invocable Action>
    requires(!std::same_as<Action, BackHandler>) BackHandler(Action action) {
        if constexpr (std::is_void_v<std::invoke_result_t<Action>>) {
            action_ = std::make_shared<Function>([action = std::move(action)]() mutable {
                action();
                return false;
            });
        } else {
            action_ = std::make_shared<Function>(std::move(action));
        }
    }

    /// Safe even when the handler replaces itself.
    bool operator()() const {
        const auto running = action_;
        return running && (*running)();
    }

    bool operator==(const BackHandler&) const = default;

private:
    using Function = std::function<bool()>;
    std::shared_ptr<Function> action_;
};

/// The slots of the back key. A screen calls `install`; an overlay that only has to
/// silence the key calls `block` and `unblock`.
class BackHandlers {
public:
    /// The handler of the outermost screen.
    BackHandler memoryBackButtonFunction = [] { return true; };
    /// The handler of the screen on show, or the one that blocks the key.
    BackHandler backButtonFunction = memoryBackButtonFunction;
    /// The handler that an overlay has put aside.
    BackHandler backButtonFunctionReserve = memoryBackButtonFunction;

    /// Puts the handler aside and makes the key do nothing. Blocking twice loses no handler.
    void block() {
        if (!blocked()) backButtonFunctionReserve = backButtonFunction;
        backButtonFunction = blocker_;
    }

    /// Brings the handler back, unless a screen drawn meanwhile has installed its own.
    void unblock() {
        if (blocked()) backButtonFunction = backButtonFunctionReserve;
    }

    /// What the key does now: what lies on top gets it. That is a dialog that blocks it, else the
    /// window, box or menu that was lent it last and is still open, else the screen. True leaves the
    /// key to the operating system.
    bool press() {
        forgetClosedWindows();
        const BackHandler handler =
            blocked() || windows_.empty() ? backButtonFunction : windows_.back().handler;
        return handler();
    }

    /// Whether the other keys that act on the screen, such as Tab, reach it: no dialog blocks the key
    /// and every window, box or menu that was lent it and is still open lets them through.
    bool screenTakesOtherKeys() {
        forgetClosedWindows();
        return !blocked() && std::ranges::all_of(windows_, [](const Lent& window) {
            return window.otherKeys == OtherKeys::PassThrough;
        });
    }

    /// Gives the key to a window, box or menu opened over the screen, for as long as it exists,
    /// whatever screen is drawn beneath it. What is opened later lies on top of it.
    /// A side menu lets the other keys through to the screen; a window or box keeps them.
    enum class OtherKeys { Kept, PassThrough };
    void lendTo(Owner window, BackHandler handler, OtherKeys otherKeys = OtherKeys::Kept) {
        forgetClosedWindows();
        windows_.push_back({std::move(window), std::move(handler), otherKeys});
    }

    /// Gives the key to a screen. Under an overlay that has blocked it, the key stays blocked.
    void install(BackHandler handler) {
        (blocked() ? backButtonFunctionReserve : backButtonFunction) = std::move(handler);
    }

    /// The handler of the screen itself, also while an overlay has blocked the key.
    BackHandler screenHandler() const { return blocked() ? backButtonFunctionReserve : backButtonFunction; }

private:
    bool blocked() const { return backButtonFunction == blocker_; }
    struct Lent {
        Owner window;
        BackHandler handler;
        OtherKeys otherKeys;
    };

    void forgetClosedWindows() {
        std::erase_if(windows_, [](const Lent& window) { return window.window.gone(); });
    }

    BackHandler blocker_ = [] {};
    std::vector<Lent> windows_;
};

}  // namespace moon
