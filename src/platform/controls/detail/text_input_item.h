#pragma once

#include "platform/controls/text_input.h"
#include "platform/scene/detail/item.h"

namespace moon::detail {

/// What an input holds. Positions are in the string's own units; the caret is the moving end of the
/// selection.
struct Draft {
    QString text;
    qsizetype anchor = 0;
    qsizetype caret = 0;

    bool operator==(const Draft&) const = default;
};

/// The state of a text input. The window keeps a real editor in step with it; without a window it
/// works all the same.
class TextInputItem final : public Item {
public:
    TextInputItem(Stage& stage, const TextInputOptions& options);

    /// Their text, place and size are only those that the input was made with.
    const TextInputOptions& options() const { return options_; }

    template <class Value>
    void set(Value TextInputOptions::*option, Value value) {
        if (std::exchange(options_.*option, value) != value) restyled();
    }

    double fontSize() const;

    const Draft& draft() const { return draft_; }
    void setDraft(Draft draft);

    /// What this input takes of a text that the user types or pastes.
    QString admitted(const QString& typed) const;

    /// Takes the user's change and announces it, which may destroy the item.
    void edit(Draft draft);
    void announce(InputPhase phase) const;

    Listeners<InputEvent> inputListeners;

private:
    TextInputOptions options_;
    Draft draft_;
};

}  // namespace moon::detail
