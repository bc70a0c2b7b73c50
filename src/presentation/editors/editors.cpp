#include "presentation/editors/editors.h"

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
    const AnswerListEntry& entry = button->entry();
    if (entry.review() || (m.book.canEdit && !showsArrows(m, entry))) {
        return [editor = std::make_shared<AnswerEditor>(m, timers_, button)] { editor->open(); };
    }
    if (!m.book.canEdit && entry.answer.has(field::input_var)) {
        return [&m = m, button] { openReaderInput(m, button); };
    }
    return [] {};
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
