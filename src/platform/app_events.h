#pragma once

#include <string>

#include "platform/listeners.h"

namespace moon {

enum class Key {
    Back,  ///< A keyboard's or a mouse's back button.
    Escape,
    Tab,
    LeftControl,
    Enter,
    Space,
    Backspace,
    Delete,
    Left,
    Right,
    Up,
    Down,
    Other,
};

enum class KeyPhase { Down, Up };

struct KeyEvent {
    Key key = Key::Other;
    KeyPhase phase = KeyPhase::Down;
    /// For `Key::Other`, the key's lower-case name: "s", "1", "f5".
    std::string name;
};

enum class SystemEvent { Suspend, Resume, Exit };

/// What happens to the app as a whole: keys, suspending, resuming and the end of the run.
class AppEvents {
public:
    /// While a text input has the focus, only back, escape, tab and control arrive here.
    Subscription onKey(Owner owner, Listener<KeyEvent> listener) {
        return keys_.add(std::move(owner), std::move(listener));
    }

    Subscription onSystemEvent(Owner owner, std::function<void(const SystemEvent&)> listener) {
        return system_.observe(std::move(owner), std::move(listener));
    }

    /// For the window and test drivers. True when a listener consumed the key.
    bool send(const KeyEvent& event) { return keys_.send(event); }
    void send(SystemEvent event) { system_.send(event); }

private:
    Listeners<KeyEvent> keys_;
    Listeners<SystemEvent> system_;
};

}  // namespace moon
