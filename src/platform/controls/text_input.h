#pragma once

#include <string>
#include <string_view>

#include "platform/scene/text.h"

namespace moon {

enum class InputLines { Single, Multiple };

/// What the input is for. `Number` takes only digits from the user.
enum class InputType { Text, Email, Number };

struct TextInputOptions {
    std::string text;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    Anchor anchor;
    InputLines lines = InputLines::Single;
    InputType type = InputType::Text;
    Font font;
    /// Zero fits a single line to the input's height, and gives a box a middling size.
    double fontSize = 0;
    Align align = Align::Left;
    std::string placeholder;
    /// Hides the characters of a single line.
    bool secure = false;
    bool editable = true;
    /// When false, emoji that the user types or pastes are dropped.
    bool emoji = true;
};

enum class InputPhase {
    Began,      ///< The input got the keyboard.
    Editing,    ///< The user changed the text; `setText` sends nothing.
    Submitted,  ///< Enter in a single line, Control and Enter in a box. The focus stays.
    Ended,      ///< The input lost the keyboard, other than by its removal.
};

struct InputEvent {
    InputPhase phase = InputPhase::Began;
    std::string text;
};

/// Positions count characters from 0. When they are equal, it is the caret.
struct Selection {
    std::size_t start = 0;
    std::size_t end = 0;

    bool operator==(const Selection&) const = default;
};

/// A real text field or box. It follows its place in the tree and is hidden with its ancestors, but
/// floats above all drawing and keeps its clicks to itself. Off the screen it can still have the keyboard.
class TextInput : public Node {
public:
    static TextInput create(const Group& parent, const TextInputOptions& options);
    static constexpr bool covers(NodeKind kind) { return kind == NodeKind::TextInput; }

    std::string text() const;

    /// Puts the caret at the end, unless the text is the same as before.
    void setText(std::string_view text) const;

    Selection selection() const;
    void setSelection(Selection selection) const;

    std::string placeholder() const;
    void setPlaceholder(std::string_view placeholder) const;
    bool secure() const;
    void setSecure(bool secure) const;
    bool editable() const;
    void setEditable(bool editable) const;
    double fontSize() const;
    void setFontSize(double size) const;
    InputLines lines() const;

    /// Gives the input the keyboard; `Scene::dropKeyboardFocus` takes it away.
    void focus() const;
    bool hasFocus() const;

    Subscription onInput(std::function<void(const InputEvent&)> listener) const;

    // For the window and test drivers: what the user does.

    /// Replaces the selection, as typing or pasting does.
    void userTypes(std::string_view text) const;
    void userSubmits() const;
};

}  // namespace moon
