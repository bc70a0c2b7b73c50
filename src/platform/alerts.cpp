/*
 * Keeps the open alerts in a list, newest last, under ids that count up from 1.
 */
#include "platform/alerts.h"

#include <algorithm>

namespace moon {

Alerts::Id Alerts::show(Alert alert) {
    open_.push_back({++lastId_, std::move(alert)});
    if (changed_) changed_();
    return lastId_;
}

void Alerts::close(Id id, std::optional<std::size_t> button) {
    const auto place = std::ranges::find(open_, id, &Open::id);
    if (place == open_.end()) return;
    // Moved out and erased before `onClose` runs, so that the callback may itself show or close
    // alerts.
    const Alert alert = std::move(place->alert);
    open_.erase(place);
    if (changed_) changed_();
    if (button >= alert.buttons.size()) button.reset();
    if (alert.onClose) alert.onClose(button);
}

}  // namespace moon
