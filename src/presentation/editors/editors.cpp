#include "presentation/editors/editors.h"

#include <algorithm>
#include <utility>

#include "core/core.h"
#include "core/main.h"
#include "engine/open_book.h"
#include "presentation/answers/button/button_icons.h"
#include "presentation/editors/answer/answer_editor.h"
#include "presentation/editors/answer/reader_input.h"
#include "presentation/editors/letters/letter_editor.h"
#include "presentation/editors/page_text_editor.h"

namespace moon {

void Editors::drawPageTextEditor(const std::shared_ptr<PageView>& view) {
    if (m.book.canEdit) addPageTextEditor(m, view);
}

Callback Editors::attachAnswerEditor(const SharedButton& button) {
    const Opener open = openerFor(button);
    if (!open) return [] {};
    const auto listener = [this, button, open](const std::optional<std::string>& typed) {
        const TextInput box = open(typed);
        noteOpenBox(button, box);
        return box;
    };
    if (std::optional<KeptBox> kept = takeKeptBox(*button)) {
        // Once the entry is drawn whole.
        m.timers.after(0ms, button->draw->owner(), [listener, kept = std::move(*kept)] {
            const TextInput box = listener(kept.typed);
            if (!kept.visible) box.setVisible(false);
        });
    }
    return [listener] { listener({}); };
}

Editors::Opener Editors::openerFor(const SharedButton& button) {
    const AnswerListEntry& entry = button->entry();
    if (entry.review() || (m.book.canEdit && !showsArrows(m, entry))) {
        return [editor = std::make_shared<AnswerEditor>(m, timers_, button)](
                   const std::optional<std::string>& typed) { return editor->open(typed); };
    }
    if (!m.book.canEdit && entry.answer.has(field::input_var)) {
        // A box opened again after a relayout is there before the drawing's own call.
        return
            [&m = m, button, box = std::make_shared<TextInput>()](const std::optional<std::string>& typed) {
                if (!*box) *box = openReaderInput(m, button, typed);
                return *box;
            };
    }
    return {};
}

void Editors::noteOpenBox(const SharedButton& button, const TextInput& box) {
    std::erase_if(openBoxes_, [](const OpenBox& known) { return !known.box; });
    const bool known =
        std::ranges::any_of(openBoxes_, [&](const OpenBox& other) { return other.box == box; });
    if (box && !known) openBoxes_.push_back({button, box});
}

void Editors::keepOpenBoxes() {
    std::vector<KeptBox> kept;
    for (const OpenBox& open : openBoxes_) {
        const SharedButton button = open.button.lock();
        if (!open.box || !button || button->draw->ended()) continue;
        kept.push_back({.page = button->page().id,
                        .position = button->position,
                        .entryText = button->real_text,
                        .typed = open.box.text(),
                        .visible = open.box.visible()});
    }
    // Those that a turn came too soon for are still to open.
    for (KeptBox& waiting : keptBoxes_) {
        const bool open = std::ranges::any_of(kept, [&](const KeptBox& box) {
            return box.page == waiting.page && box.position == waiting.position;
        });
        if (!open) kept.push_back(std::move(waiting));
    }
    keptBoxes_ = std::move(kept);
    keptFor_.reset();
}

std::optional<Editors::KeptBox> Editors::takeKeptBox(const AnswerButton& button) {
    if (keptBoxes_.empty()) return {};
    if (!keptFor_) keptFor_ = button.draw;
    if (keptFor_->lock() != button.draw) {
        keptBoxes_.clear();
        return {};
    }
    const auto kept = std::ranges::find_if(keptBoxes_, [&](const KeptBox& box) {
        return box.page == button.page().id && box.position == button.position &&
               box.entryText == button.real_text;
    });
    if (kept == keptBoxes_.end()) return {};
    KeptBox taken = std::move(*kept);
    keptBoxes_.erase(kept);
    return taken;
}

void Editors::openLetterEditor(const std::string& text, std::function<void(const std::string&)> onSave,
                               Callback onCancel) {
    new_zorna_textbox(
        m, {.text = text, .saveListener = std::move(onSave), .cancelListener = std::move(onCancel)});
}

void Editors::cancelFixEditGroupTimers() {
    for (Timer& timer : std::exchange(timers_.editGroupTimers, {})) timer.cancel();
}

}  // namespace moon
