#pragma once

#include <memory>

#include "platform/timers.h"
#include "presentation/page/page_view.h"

namespace moon {

struct AnswerButton;
struct Main;

/// Editing in place: the page text, an answer, a review.
class Editors {
public:
    explicit Editors(Main& m);

    /// Draws the pencil and the save icon of the page text, and sets `PageView::editIcon`.
    void drawPageTextEditor(const std::shared_ptr<PageView>& view);

    /// For every drawn entry but the author's back, add-answer and add-image entries, once its edit and
    /// reply icons are there. Gives the entry's `editListener`, which the button calls on a tap on those
    /// icons or on a review, book picture or image link entry, and a second after an input is drawn.
    Callback attachAnswerEditor(const std::shared_ptr<AnswerButton>& button);

    void openLetterEditor(const std::string& text, std::function<void(const std::string&)> onSave,
                          Callback onCancel);

    void cancelFixEditGroupTimers();

private:
    Main& m;
};

}  // namespace moon
