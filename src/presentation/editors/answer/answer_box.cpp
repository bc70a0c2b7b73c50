/*
 * Places a text box over an entry, fills it and keeps it as tall as its text needs. openAnswerBox
 * creates the box locked and empty, then uses two timers to fill and focus it, while its input
 * handler grows the box and finally writes the text to the caption. Heights are measured through
 * the button's caption, so box and caption have to go through the same clear_text.
 */
#include "presentation/editors/answer/answer_box.h"

#include <algorithm>

#include "core/core.h"
#include "core/main.h"
#include "economy/clear_text.h"

namespace moon {
namespace {

constexpr Milliseconds kScrollTime = 300ms;
constexpr Milliseconds kTextDelay = 100ms;
constexpr Milliseconds kFocusDelay = 100ms;

double padding(const AnswerButton& button) {
    return 0.04 * button.page().height;
}

/// A review is written above its entry when another review or a spacer lies there.
bool opensAbove(const AnswerButton& button) {
    if (!button.entry().review() || button.position == 1) return false;
    // Positions count from 1 and the entries from 0, so the entry above position 3 has index 1.
    // Position 1 has nothing above it and has returned already.
    const AnswerListEntry& previous =
        button.draw->list.entries[static_cast<std::size_t>(button.position - 2)];
    return previous.review() || previous.isSpacer();
}

TextInputOptions boxOptions(const Main& m, const AnswerButton& button) {
    const Rect& plate = button.plate;
    const bool isNote = button.entry().isComment() && button.entry().kind != EntryKind::TrueComment;
    const double height = plate.height() + (isNote ? padding(button) : 0);
    const double width = 0.875 * plate.width();
    // Plate and box are placed by their centres, and this lines up their left edges. A plate 400
    // wide at x 200 gets a box 350 wide at x 175, which leaves 50 free on the right.
    return {.x = plate.x() - plate.width() / 2 + width / 2,
            .y = plate.y() - (opensAbove(button) ? height : 0),
            .width = width,
            .height = height,
            .fontSize = m.screen.fontSize,
            .editable = false,
            .emoji = false};
}

void growToFitCaption(const Main& m, const AnswerButton& button, const TextInput& box) {
    const double needed = std::min(button.caption.height() + padding(button), 0.75 * m.screen.sh);
    const double growth = needed - box.height();
    if (growth <= 0) return;
    box.setHeight(needed);
    // The box grows around its centre, so moving it down by half the growth keeps its top edge in
    // place: from 100 to 160 it moves by 30.
    box.moveBy(0, growth / 2);
}

}  // namespace

void scrollToEntry(const Main& m, const AnswerButton& button) {
    const PageView& page = button.page();
    // The reader could not scroll a locked page back.
    if (m.edition.WINDOWS_BUILD || page.scrollView.locked()) return;
    // Scrolling down makes the content position negative: with content.y at 0, shx at 1 and a
    // plate at 600, the target is -580.
    page.scrollView.scrollTo(
        {.y = 20 * m.screen.shx - page.content.y() - button.plate.y(), .time = kScrollTime});
}

TextInput openAnswerBox(Main& m, const SharedButton& button, std::string text, Toolbar toolbar) {
    TextInput box = m.zr_interface.newTextBox(button->page().content, boxOptions(m, *button), toolbar);
    m.timers.after(kTextDelay, box, [&m, button, box, text = std::move(text)] {
        box.setEditable(true);
        box.setText(text);
        // A text typed before a relayout may be longer than the entry's own.
        growToFitText(m, *button, box);
    });
    // Not under what hides it, such as the letter editor that a relayout has drawn over it again.
    m.timers.after(kTextDelay + kFocusDelay, box, [box] {
        if (box.shown()) box.focus();
    });

    box.onInput([&m, button, box](const InputEvent& event) {
        // Once the draw has ended, the button belongs to an old page. The box removes itself and
        // its text is not written to that caption.
        if (button->draw->ended()) return box.remove();
        switch (event.phase) {
            // At the start the height follows the caption as it stands, and after that it follows
            // what has been typed.
            case InputPhase::Began: return growToFitCaption(m, *button, box);
            case InputPhase::Editing: return growToFitText(m, *button, box);
            case InputPhase::Submitted:
            case InputPhase::Ended: return button->setCaption(clear_text(event.text));
        }
    });
    return box;
}

void growToFitText(const Main& m, const AnswerButton& button, const TextInput& box) {
    const std::string caption = button.caption.text();
    // The caption serves as a ruler: it takes the typed text for a moment so that its height can
    // be read. The old text must be put back afterwards, as the caption should change only when
    // editing ends.
    button.caption.setText(clear_text(box.text()));
    growToFitCaption(m, button, box);
    button.caption.setText(caption);
}

double baseBoxHeight(const AnswerButton& button) {
    // This is computed from the plate and not from the box, so a caller can subtract it to see how
    // far the box has grown.
    return button.plate.height() + (button.entry().isPlainComment() ? padding(button) : 0);
}

}  // namespace moon
