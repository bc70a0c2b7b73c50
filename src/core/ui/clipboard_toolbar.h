#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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
/// boxes share, and the way into the letter editor. It covers nothing: what lies in the box's parent
/// from the box's top edge down makes room for it, and it hides while its box is hidden.
class ClipboardToolbar {
public:
    ClipboardToolbar(const InterfaceKit& kit, const ScreenMetrics& screen, Timers& timers,
                     LetterEditor& letterEditor)
        : kit_(kit), screen_(screen), timers_(timers), letterEditor_(letterEditor) {}

    void attachTo(const TextInput& box);

    /// The letter editor's text goes to the box that a relayout drew in place of the one it came from.
    void handOver(const TextInput& old, const TextInput& successor);

private:
    /// The row while it shows, and what moved down to make room for it.
    struct Strip {
        Group buttons;
        std::vector<Node> moved;
        double room = 0;

        void close();
    };

    void open(const std::shared_ptr<Strip>& strip, const TextInput& box);
    void makeRoom(Strip& strip, const TextInput& box) const;
    void drawButtons(Strip& strip, const TextInput& box);
    void editByLetters(const TextInput& box);
    void backFromLetters() const;

    const InterfaceKit& kit_;
    const ScreenMetrics& screen_;
    Timers& timers_;
    LetterEditor& letterEditor_;
    std::array<std::string, 3> buffers_;
    /// The box whose text the letter editor has.
    TextInput byLetters_;
};

}  // namespace moon
