#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace moon {

struct Alert {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
    /// Receives the index of the chosen button, from 0, or nothing when the alert closed without one.
    std::function<void(std::optional<std::size_t> button)> onClose;
};

/// Message boxes above the scene. They take all input while open, but timers and requests go on.
/// Several are stacked, the newest in front.
class Alerts {
public:
    using Id = std::uint64_t;

    struct Open {
        Id id;
        Alert alert;
    };

    Id show(Alert alert);

    /// Closes the alert and tells its callback. Harmless when it is closed already.
    void close(Id id, std::optional<std::size_t> button = std::nullopt);

    /// From the back to the front.
    const std::vector<Open>& open() const { return open_; }

    /// For the window: `changed` is called when an alert opens or closes.
    void onChange(std::function<void()> changed) { changed_ = std::move(changed); }

private:
    std::vector<Open> open_;
    Id lastId_ = 0;
    std::function<void()> changed_;
};

}  // namespace moon
