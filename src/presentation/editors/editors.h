#pragma once

#include <memory>

#include "platform/timers.h"
#include "presentation/editors/editor_timers.h"
#include "presentation/page/page_view.h"

namespace moon {

struct AnswerButton;
struct Main;

/// Editing in place: the page text, an entry of the answer list (`answer/`, with the commands of
/// `palette/`), and any box's text letter by letter (`letters/`).
class Editors {
public:
    explicit Editors(Main& m) : m(m) {}

    /// For an author, draws the pencil and the save icon of the page text, and sets `PageView::editIcon`.
    void drawPageTextEditor(const std::shared_ptr<PageView>& view);

    /// For every drawn entry but the author's back, add-answer and add-image entries, once its edit and
    /// reply icons are there. Gives the entry's `editListener`, which the button calls on a tap on those
    /// icons or on a review, book picture or image link entry, and a second after an input is drawn.
    /// Nothing is drawn before that call.
    Callback attachAnswerEditor(const std::shared_ptr<AnswerButton>& button);

    void openLetterEditor(const std::string& text, std::function<void(const std::string&)> onSave,
                          Callback onCancel);

    void cancelFixEditGroupTimers();

private:
    Main& m;
    EditorTimers timers_;
};

}  // namespace moon
