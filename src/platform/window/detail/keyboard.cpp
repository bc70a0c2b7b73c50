/*
 * Turns Qt key events into the app's own and drops repeats and stray releases. `send` compares
 * each event with `held_`, the keys taken to be down.
 */
#include "platform/window/detail/keyboard.h"

#include <QKeySequence>

namespace moon::detail {
namespace {

constexpr std::pair<int, Key> kKeys[] = {
    {Qt::Key_Back, Key::Back},     {Qt::Key_Escape, Key::Escape},       {Qt::Key_Tab, Key::Tab},
    {Qt::Key_Backtab, Key::Tab},   {Qt::Key_Control, Key::LeftControl}, {Qt::Key_Return, Key::Enter},
    {Qt::Key_Enter, Key::Enter},   {Qt::Key_Space, Key::Space},         {Qt::Key_Backspace, Key::Backspace},
    {Qt::Key_Delete, Key::Delete}, {Qt::Key_Left, Key::Left},           {Qt::Key_Right, Key::Right},
    {Qt::Key_Up, Key::Up},         {Qt::Key_Down, Key::Down},
};

/// Qt gives both control keys one code; this is the right one's key symbol under X11 and Wayland.
constexpr quint32 kRightControlSymbol = 0xffe4;

}  // namespace

KeyEvent Keyboard::translate(const QKeyEvent& event) {
    const KeyPhase phase = event.type() == QEvent::KeyPress ? KeyPhase::Down : KeyPhase::Up;
    for (const auto& [code, key] : kKeys) {
        // The right control key shares its code with the left one but fails this test, so it goes
        // on as `Key::Other` with a name.
        if (code == event.key() && event.nativeVirtualKey() != kRightControlSymbol) return {key, phase};
    }
    return {Key::Other, phase, QKeySequence(event.key()).toString().toLower().toStdString()};
}

void Keyboard::send(const KeyEvent& event) {
    const auto same = [&](const KeyEvent& held) { return held.key == event.key && held.name == event.name; };
    const bool wasHeld = std::erase_if(held_, same) > 0;
    const bool down = event.phase == KeyPhase::Down;
    if (down) held_.push_back(event);
    // A repeated press has both true and a stray release both false, so neither is sent. A first
    // press and its release differ.
    if (down != wasHeld) events_.send(event);
}

void Keyboard::forgetHeldKeys() {
    // Goes through `send`, so the app hears of a release only if control was held.
    send({.key = Key::LeftControl, .phase = KeyPhase::Up});
    held_.clear();
}

}  // namespace moon::detail
