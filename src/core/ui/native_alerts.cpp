/*
 * Turns a title, a message and buttons into a platform alert and pairs it with hiding the kit's
 * text inputs. Each alert shown covers them once and uncovers them once when it closes.
 */
#include "core/ui/native_alerts.h"

#include <algorithm>

#include "core/ui/interface_kit.h"
#include "platform/alerts.h"

namespace moon {
namespace {

bool sameText(const Alert& one, const Alert& other) {
    return one.title == other.title && one.message == other.message && one.buttons == other.buttons;
}

}  // namespace

void NativeAlerts::showAlert(const std::optional<std::string>& title,
                             const std::optional<std::string>& message, std::vector<AlertButton> buttons,
                             Callback onDismiss) {
    if (buttons.empty()) buttons.emplace_back("ok");
    Alert alert{.title = title.value_or("empty"), .message = message.value_or("empty")};
    for (const AlertButton& button : buttons) alert.buttons.push_back(button.text);
    // A duplicate leaves before the inputs are covered, which keeps the count of open alerts in
    // balance.
    if (std::ranges::any_of(alerts_.open(),
                            [&](const Alerts::Open& open) { return sameText(open.alert, alert); }))
        return;
    // The texts were copied above, before the buttons move in here. Both lists keep the same
    // order, so the chosen index finds its action.
    alert.onClose = [this, buttons = std::move(buttons), onDismiss = std::move(onDismiss)](auto chosen) {
        // Before the action, which may cover the screen again.
        kit_.uncoverInputsAfterAlert();
        const Callback& action = chosen ? buttons.at(*chosen).action : onDismiss;
        if (action) action();
    };
    kit_.coverInputsWithAlert();
    alerts_.show(std::move(alert));
}

}  // namespace moon
