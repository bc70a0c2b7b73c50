#include "presentation/editors/page_text_editor.h"

#include <algorithm>

#include "authoring/top_controls.h"
#include "core/core.h"
#include "core/main.h"
#include "core/ui/room.h"
#include "economy/clear_text.h"
#include "engine/engine.h"
#include "presentation/answers/answer_button.h"

namespace moon {
namespace {

constexpr Milliseconds kFocusDelay = 10ms;
constexpr Milliseconds kRedrawDelay = 100ms;

}  // namespace

std::shared_ptr<PageTextEditor> PageTextEditor::add(Main& m, const std::shared_ptr<PageView>& view,
                                                    const std::optional<std::string>& draft) {
    const auto editor = std::make_shared<PageTextEditor>(m, view);
    editor->drawIcons();
    if (draft) editor->open(draft);
    return editor;
}

std::optional<std::string> PageTextEditor::draft() const {
    if (!box_) return std::nullopt;
    return box_.text();
}

void PageTextEditor::drawIcons() {
    view_->editIcon = drawIcon("edit.png");
    saveIcon_ = drawIcon("save.png");
    saveIcon_.setAlpha(0);
    view_->editIcon.onTap([self = shared_from_this()] { self->open(); });
    saveIcon_.onTap([self = shared_from_this()] { self->commit(); });
}

bool PageTextEditor::pageHasLeft() const {
    return view_->args.draw.gone();
}

Image PageTextEditor::drawIcon(std::string_view name) const {
    const double side = 0.125 * m.screen.sm;
    const double panelTop = view_->podlojka.y() - view_->height / 2;
    // In landscape the panel is wider than the layout's column.
    const double right = std::max(m.screen.sw, view_->podlojka.x() + view_->width / 2);
    return m.zr_interface.newImage(
        view_->group, name, {.x = right - side / 2, .y = panelTop + side / 2, .width = side, .height = side});
}

/// From the book, since a command may have changed the text after it was drawn.
std::string PageTextEditor::textToEdit() const {
    std::string text = m.book.page(view_->id).text();
    if (text.size() <= 1 || text == m.texts.DEFAULT_TEXT || text == m.texts.DEFAULT_TEXT2) return {};
    return text;
}

TextInputOptions PageTextEditor::boxOptions() const {
    const ScreenMetrics& screen = m.screen;
    const double textHeight = view_->textBlock.height();
    const double leastHeight = 0.5 * screen.real_sw;
    const bool isShort = textHeight < leastHeight;
    return {.text = textToEdit(),
            .x = view_->textBlock.x() - 0.05 * screen.sw,
            .y = (isShort ? leastHeight : textHeight) / 2 + 7 * screen.shx,
            .width = view_->textWidth,
            .height = isShort ? leastHeight : textHeight + 2 * screen.shx,
            .fontSize = screen.fontSize,
            .emoji = false};
}

void PageTextEditor::open(const std::optional<std::string>& draft) {
    if (box_ || pageHasLeft()) return;
    saveIcon_.setAlpha(1);
    view_->editIcon.setAlpha(0);
    view_->textBlock.setAlpha(0);
    // The box's toolbar comes up in its place. The redraw after the edit brings it back.
    m.topControls.sideMenuButton().setAlpha(0);
    TextInputOptions options = boxOptions();
    // Typed before the page was drawn again, and not yet saved.
    if (draft) options.text = *draft;
    box_ = m.zr_interface.newTextBox(view_->content, options);
    makeRoomForBox();
    box_.onInput([self = shared_from_this()](const InputEvent& event) { self->onInput(event.phase); });
    // Not under what hides it, such as the letter editor that a relayout has drawn over it again.
    m.timers.after(kFocusDelay, box_, [box = box_] {
        if (box.shown()) box.focus();
    });
    // The key closes the box that lies on top, and leaves the page alone. What was typed is the
    // page's text already, so closing keeps it, as the save icon does.
    m.back.lendTo(box_, [editor = weak_from_this()] {
        if (const auto self = editor.lock()) self->commit();
    });
}

/// A short text gets a box taller than itself: what lies below the text moves down, and the redraw
/// after the edit puts it back.
void PageTextEditor::makeRoomForBox() const {
    const double textBottom = view_->textBlock.contentBounds().bottom;
    const double overlap = box_.contentBounds().bottom - textBottom;
    if (overlap > 0) makeRoomBelow(view_->content, textBottom, overlap);
}

void PageTextEditor::onInput(InputPhase phase) {
    if (pageHasLeft()) return box_.remove();
    if (phase == InputPhase::Editing) writeIntoBook();
    if (phase == InputPhase::Submitted) commit();
}

void PageTextEditor::writeIntoBook() const {
    view_->text = clear_text(box_.text());
    m.book.page(view_->id).setText(view_->text);
    m.book.whatPartShouldISave.mark(view_->id);
    m.stories.markChanged();
}

void PageTextEditor::commit() {
    saveIcon_.setAlpha(0);
    view_->editIcon.setAlpha(1);
    if (!box_ || pageHasLeft()) return;
    writeIntoBook();
    box_.remove();
    m.stories.saveStory();
    m.timers.after(kRedrawDelay, view_->args.draw, [&m = m, view = view_] {
        m.pipeline.goAway();
        if (m.pipeline.canIShowPage())
            m.pipeline.showPage(AskedBy::Reader, view->id, previousPageOf(*view), Arrival::Instant);
    });
}

}  // namespace moon
