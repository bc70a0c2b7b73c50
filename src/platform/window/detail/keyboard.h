#pragma once

#include <QKeyEvent>
#include <vector>

#include "platform/app_events.h"

namespace moon::detail {

/// Passes keys to the app: one `Down` however long a key is held, and an `Up` only after its `Down`.
/// So the key that closes an alert does not act on the app as well.
class Keyboard {
public:
    explicit Keyboard(AppEvents& events) : events_(events) {}

    static KeyEvent translate(const QKeyEvent& event);

    void send(const KeyEvent& event);

    /// For when the releases will go elsewhere. Only control is told as released, since the other
    /// keys act on their release.
    void forgetHeldKeys();

private:
    AppEvents& events_;
    std::vector<KeyEvent> held_;
};

}  // namespace moon::detail
