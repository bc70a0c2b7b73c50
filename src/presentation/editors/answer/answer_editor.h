#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/controls/text_input.h"
#include "presentation/answers/answer_button.h"
#include "presentation/editors/answer/icon_column.h"
#include "presentation/editors/editor_timers.h"

namespace moon {

struct Main;
struct PaletteButton;

/// The box in which an author edits an entry, with its icons, its grey panel and its palette; or the
/// box of a review, with a save icon alone. The listeners of its nodes keep it alive, so it goes with
/// its page. Once that page has begun to leave, it changes nothing.
class AnswerEditor : public std::enable_shared_from_this<AnswerEditor> {
public:
    AnswerEditor(Main& m, EditorTimers& timers, SharedButton button)
        : m(m), timers_(timers), button_(std::move(button)) {}

    /// Gives the box, which starts with the entry's text or with `typed`. A second opening keeps the box.
    TextInput open(const std::optional<std::string>& typed = {});

private:
    enum class AfterSave { Reload, KeepPage };

    /// A listener that calls a member while the page is on show.
    template <class... Arguments>
    Callback listener(void (AnswerEditor::*member)(Arguments...), Arguments... arguments);

    bool isReview() const { return button_->entry().review(); }
    bool hasPalette() const;
    std::string firstText() const;
    Answer storedAnswer() const;

    void drawIcons();
    void hideIcons();
    void drawPanel();
    void drawPalette();
    void layOutPanel();
    void followScrolling();

    void onInput(InputPhase phase);
    bool checkText() const;
    void setText(const std::string& text);
    void erase();
    void write(const PaletteButton& paletteButton);
    void enlargeBox();

    void save(AfterSave after);
    void reportWrongCommand();
    void saveAnswer(const std::string& text, AfterSave after);
    void saveBatch(const std::vector<std::string>& texts);
    std::vector<Table> otherAnswers() const;
    void commit(AfterSave after);
    void dismiss();
    void close();

    Main& m;
    EditorTimers& timers_;
    SharedButton button_;

    TextInput box_;
    /// What the entry read when the box opened, for a box that is closed unsaved.
    std::string captionBefore_;
    IconColumn icons_;
    Rect panel_;
    Group palette_;
    Text hint_;
    Timer follower_;
};

}  // namespace moon
