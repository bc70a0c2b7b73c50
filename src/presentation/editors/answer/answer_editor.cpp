#include "presentation/editors/answer/answer_editor.h"

#include <algorithm>

#include "core/back_handlers.h"
#include "core/core.h"
#include "core/main.h"
#include "core/ui/room.h"
#include "economy/notices.h"
#include "engine/engine.h"
#include "presentation/answers/tap/author_actions.h"
#include "presentation/editors/answer/answer_box.h"
#include "presentation/editors/answer/saving.h"
#include "presentation/editors/answer/typed_text.h"
#include "presentation/editors/palette/palette.h"
#include "presentation/editors/palette/palette_view.h"

namespace moon {
namespace {

constexpr Milliseconds kFollowPeriod = 10ms;
constexpr Milliseconds kErrorGuardTime = 500ms;

/// Shares of `sw`: the panel's rim above the box, and its least room below the box.
constexpr double kRimAbove = 0.05;
constexpr double kRoomBelow = 0.25;
constexpr double kRoomForPalette = 0.625;
constexpr double kRoomForHint = 0.065;

}  // namespace

template <class... Arguments>
Callback AnswerEditor::listener(void (AnswerEditor::*member)(Arguments...), Arguments... arguments) {
    return [self = shared_from_this(), member, arguments...] {
        if (!self->button_->draw->ended()) (*self.*member)(arguments...);
    };
}

TextInput AnswerEditor::open(const std::optional<std::string>& typed) {
    if (button_->draw->ended()) return box_;
    scrollToEntry(m, *button_);
    if (!box_) {
        captionBefore_ = button_->caption.text();
        box_ = openAnswerBox(m, button_, typed.value_or(firstText()), Toolbar::Shown);
        box_.onInput([self = shared_from_this()](const InputEvent& event) { self->onInput(event.phase); });
        if (!isReview()) drawPanel();
        // The key closes the box that lies on top, and leaves the page alone.
        m.back.lendTo(box_, [editor = weak_from_this()] {
            const auto self = editor.lock();
            if (self && !self->button_->draw->ended()) self->dismiss();
        });
    }
    drawIcons();
    return box_;
}

bool AnswerEditor::hasPalette() const {
    return !isReview() && m.profile.hardcoreAuthor();
}

std::string AnswerEditor::firstText() const {
    const bool startsEmpty = isReview() || button_->entry().kind == EntryKind::NewImageInserter;
    return startsEmpty ? std::string() : button_->real_text;
}

/// The entry's own copy carries what the drawing added, which must not find its way into the book.
Answer AnswerEditor::storedAnswer() const {
    if (!button_->entry().regular) return button_->answer();
    return m.book.page(button_->page().id).answer(button_->position);
}

void AnswerEditor::drawIcons() {
    IconColumn::Actions actions{.save = listener(&AnswerEditor::save, AfterSave::Reload)};
    if (!isReview()) {
        actions.cancel = listener(&AnswerEditor::commit, AfterSave::Reload);
        actions.erase = listener(&AnswerEditor::erase);
    }
    if (hasPalette()) actions.apply = listener(&AnswerEditor::save, AfterSave::KeepPage);

    icons_.remove();
    icons_ = IconColumn(m, *button_, actions);
    button_->editIcon.setVisible(false);
    button_->replyIcon.setVisible(false);
}

void AnswerEditor::hideIcons() {
    icons_.remove();
    (button_->replyIcon ? button_->replyIcon : button_->editIcon).setVisible(true);
}

void AnswerEditor::drawPanel() {
    const PageView& page = button_->page();
    panel_ = Rect::create(
        page.content,
        {.x = page.width / 2, .width = page.width, .anchor = anchor::kTop, .fill = Color::grey(0.9)});
    panel_.onTap([] {});
    if (hasPalette()) {
        hint_ = drawPaletteHint(m, page);
        palette_ = Group::create(page.content);
        drawPalette();
    }
    layOutPanel();
}

void AnswerEditor::drawPalette() {
    drawPaletteButtons(
        m, {.parent = palette_,
            .page = button_->draw->page,
            .answer = storedAnswer(),
            .longPress = timers_.longPress,
            .onPress = [self = shared_from_this()](const PaletteButton& pressed) { self->write(pressed); }});
}

/// Around the box as it is now: a box floats above all drawing, and would hide what it grew over.
void AnswerEditor::layOutPanel() {
    if (!panel_) return;
    const double sw = m.screen.sw;
    const double top = box_.y() - box_.height() / 2 - kRimAbove * sw;
    const double boxBottom = box_.y() + box_.height() / 2;
    const double room =
        palette_ ? std::max(kRoomForPalette * sw, palette_.childrenBounds().bottom + kRoomForHint * sw)
                 : kRoomBelow * sw;
    panel_.setY(top);
    // In landscape the room below the box may end inside an entry.
    panel_.setHeight(bottomPastCutRects(button_->page().content, panel_, top, boxBottom + room) - top);
    palette_.setY(boxBottom);
    hint_.setY(boxBottom + room - kRoomForHint * sw / 2);

    if (panel_.height() <= m.screen.sh || follower_.pending()) return;
    follower_ = m.timers.every(kFollowPeriod, panel_, listener(&AnswerEditor::followScrolling));
    timers_.editGroupTimers.push_back(follower_);
}

void AnswerEditor::followScrolling() {
    icons_.follow(-button_->page().scrollView.contentPosition().y, panel_);
}

void AnswerEditor::onInput(InputPhase phase) {
    if (!box_) return;
    // The box may open with a text typed before a relayout.
    if (phase == InputPhase::Editing || phase == InputPhase::Began) checkText();
    layOutPanel();
}

bool AnswerEditor::checkText() const {
    const bool valid = passesLiveCheck(m.lua, box_.text());
    icons_.showValidity(valid);
    return valid;
}

void AnswerEditor::setText(const std::string& text) {
    box_.setText(text);
    growToFitText(m, *button_, box_);
    onInput(InputPhase::Editing);
}

void AnswerEditor::erase() {
    if (box_.text().empty()) return save(AfterSave::Reload);
    setText({});
}

void AnswerEditor::write(const PaletteButton& paletteButton) {
    const Answer answer = storedAnswer().copy();
    if (answer.has(field::need)) answer.normalizedList(m.lua, field::need);

    if (paletteButton.listsAll()) {
        enlargeBox();
        box_.setText(allCommandsText(answer));
        onInput(InputPhase::Editing);
    } else if (paletteButton.editsModule(answer)) {
        setText(m.Rus("Модуль можно редактировать только через сервер."));
    } else {
        setText(nextCommandText(paletteButton, answer, box_.text()));
    }
}

void AnswerEditor::enlargeBox() {
    if (box_.height() - baseBoxHeight(*button_) >= 0.3 * m.screen.sh) return;
    box_.setHeight(0.6 * m.screen.sh);
    box_.moveBy(0, 0.45 * box_.height());
}

void AnswerEditor::save(AfterSave after) {
    // Checked again, since the clipboard toolbar changes the text without an event.
    if (!checkText()) return reportWrongCommand();
    const AnswerListEntry& entry = button_->entry();
    if (entry.kind == EntryKind::NewImageInserter) {
        addImageLink(m, *button_, box_.text());
        return commit(AfterSave::Reload);
    }

    const std::vector<std::string> texts = textsToApply(box_.text());
    if (after == AfterSave::Reload) hideIcons();
    if (isReview()) {
        postReviews(m, *button_, texts);
    } else if (texts.size() > 1) {
        saveBatch(texts);
    } else if (entry.setsBookPicture()) {
        setBookPicture(m, *button_, texts.front(), SaveMode::Single);
    } else {
        saveAnswer(texts.front(), after);
    }
}

void AnswerEditor::reportWrongCommand() {
    if (timers_.errorGuard.pending()) return;
    timers_.errorGuard = m.timers.after(kErrorGuardTime, [] {});
    m.dialogs.showError(
        m.Rus("В введенном операторе обнаружена ошибка. Проверьте, на месте ли запятые, кавычки, скобки."));
}

void AnswerEditor::saveAnswer(const std::string& text, AfterSave after) {
    // Every editor of the page knows its answer by position, so the page stays only while none has moved.
    const auto done = [self = shared_from_this(), after, before = otherAnswers()] {
        const bool inPlace = !self->button_->draw->ended() && self->otherAnswers() == before;
        self->commit(inPlace ? after : AfterSave::Reload);
    };
    if (!applyToAnswer(m, *button_, text, SaveMode::Single)) return askToDeleteAnswer(m, button_, done);
    done();
}

void AnswerEditor::saveBatch(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        if (button_->entry().setsBookPicture()) {
            setBookPicture(m, *button_, text, SaveMode::Batch);
        } else {
            static_cast<void>(applyToAnswer(m, *button_, text, SaveMode::Batch));
        }
    }
    commit(AfterSave::Reload);
}

/// The page's stored answers, with a gap in place of the edited one.
std::vector<Table> AnswerEditor::otherAnswers() const {
    std::vector<Table> others;
    for (const Answer& answer : m.book.page(button_->page().id).answers()) {
        others.push_back(std::ssize(others) + 1 == button_->position ? Table() : answer.table());
    }
    return others;
}

void AnswerEditor::commit(AfterSave after) {
    m.book.whatPartShouldISave.mark(button_->page().id);
    m.stories.saveStory();
    if (after == AfterSave::KeepPage) {
        m.notices.animate_new_announce(m.Rus("Изменения применены без перезагрузки"));
        return drawPalette();
    }

    // A command may have shown another draw of the page already, which is not this editor's to end.
    if (!button_->draw->ended()) m.pipeline.endDraw();
    close();
    if (m.pipeline.canIShowPage()) showEditedPage(m, *button_);
}

/// As the cancel icon does. A review has none: its box closes, and the entry is as it was.
void AnswerEditor::dismiss() {
    if (!isReview()) return commit(AfterSave::Reload);
    close();
    hideIcons();
    button_->setCaption(captionBefore_);
}

void AnswerEditor::close() {
    icons_.remove();
    for (const Node& node : std::initializer_list<Node>{box_, panel_, palette_, hint_}) node.remove();

    // The next draw takes over the scroll position, which the opening may have moved past the page's ends.
    const ScrollView& scrollView = button_->page().scrollView;
    scrollView.scrollTo({.y = scrollView.clamped(scrollView.contentPosition()).y});
}

}  // namespace moon
