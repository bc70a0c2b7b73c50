#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/timers.h"

namespace moon {

class Alerts;
class InterfaceKit;

struct AlertButton {
    AlertButton(std::string text, Callback action = {}) : text(std::move(text)), action(std::move(action)) {}

    std::string text;
    /// Runs once the alert has closed.
    Callback action;
};

/// The way to the platform's alerts; it fills in whatever the caller leaves out, and hides the text
/// inputs, which float above all drawing, while an alert is open. An alert with the title, message
/// and buttons of one that is open already is not stacked over it, and its actions never run: the
/// same failure many times is said once. Callers translate.
class NativeAlerts {
public:
    NativeAlerts(Alerts& alerts, InterfaceKit& kit) : alerts_(alerts), kit_(kit) {}

    /// `showAlert(title, message, {Rus("Отмена"), {Rus("Сохранить"), save}})`. A missing title or
    /// message reads "empty", and no buttons mean one, "ok". `onDismiss` runs when the alert closes
    /// without a choice.
    void showAlert(const std::optional<std::string>& title, const std::optional<std::string>& message,
                   std::vector<AlertButton> buttons = {}, Callback onDismiss = {});

    /// A bare message under the title "ok".
    void showAlert2(std::string message) { showAlert("ok", std::move(message)); }

private:
    Alerts& alerts_;
    InterfaceKit& kit_;
};

}  // namespace moon
