/*
 * Keeps a button's caption and its optional drop shadow alike in text, place and stacking, and
 * finds the page to go back to.
 */
#include "presentation/answers/answer_button.h"

namespace moon {

void AnswerButton::setCaption(std::string_view text) const {
    caption.setText(text);
    updateDropShadow(dropShadow, caption);
}

void AnswerButton::captionToFront() const {
    dropShadow.toFront();
    caption.toFront();
}

PageRef previousPageOf(const PageView& view) {
    return view.args.options.previous_id.value_or(kFirstPage);
}

void updateDropShadow(const Text& dropShadow, const Text& caption) {
    if (!dropShadow) return;
    // A font size of 40 moves the shadow 2 units right and down.
    const double offset = caption.fontSize() / 20;
    dropShadow.setText(caption.text());
    dropShadow.setPosition(caption.x() + offset, caption.y() + offset);
}

}  // namespace moon
