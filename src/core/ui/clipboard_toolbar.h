#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/controls/text_input.h"
#include "platform/timers.h"

namespace moon {

class InterfaceKit;
struct ScreenMetrics;

/// The full-screen editor for texts that are too long for their box.
class LetterEditor {
public:
    virtual ~LetterEditor() = default;

    /// Opens on the top layer, and calls one of the two listeners when it closes.
    virtual void openLetterEditor(const std::string& text, std::function<void(const std::string&)> onSave,
                                  Callback onCancel) = 0;
};

/// The row of buttons above a text box while it is edited: copy and paste for three slots that all
/// boxes share, and the way into the letter editor.
class ClipboardToolbar {
public:
    ClipboardToolbar(const InterfaceKit& kit, const ScreenMetrics& screen, Timers& timers,
                     LetterEditor& letterEditor)
        : kit_(kit), screen_(screen), timers_(timers), letterEditor_(letterEditor) {}

    void attachTo(const TextInput& box);

    /// The letter editor's text goes to the box that a relayout drew in place of the one it came from.
    void handOver(const TextInput& old, const TextInput& successor);

private:
    Group draw(const TextInput& box);
    void editByLetters(const TextInput& box);

    const InterfaceKit& kit_;
    const ScreenMetrics& screen_;
    Timers& timers_;
    LetterEditor& letterEditor_;
    std::array<std::string, 3> buffers_;
    /// The box whose text the letter editor has.
    TextInput byLetters_;
};

}  // namespace moon
