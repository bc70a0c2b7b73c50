/*
 * Chooses how each drawn entry is edited and carries open boxes over a redraw of the same page.
 * Opening goes through one listener per entry, which records the box in a list. Before a redraw,
 * keepOpenBoxes() turns that list into kept boxes, each with a key for its entry and the typed
 * text. The first entry of the next draw to ask for its box claims them for that draw, and each
 * matching entry then takes its own and reopens it. The page text editor's draft travels
 * separately and lasts for one draw.
 */
#include "presentation/editors/editors.h"

#include <algorithm>
#include <utility>

#include "core/core.h"
#include "core/main.h"
#include "engine/open_book.h"
#include "presentation/answers/button/button_icons.h"
#include "presentation/editors/answer/answer_editor.h"
#include "presentation/editors/answer/reader_input.h"
#include "presentation/editors/page_text_editor.h"
#include "presentation/page/page_screen.h"

namespace moon {

void Editors::drawPageTextEditor(const std::shared_ptr<PageView>& view) {
    // Taken out before any test, so a draft that this draw cannot use is dropped and does not turn
    // up in a later one.
    std::optional<KeptPageText> kept = std::exchange(keptPageText_, std::nullopt);
    if (!m.book.canEdit) return;
    const bool redrawn = kept && isRedrawOf(*view, kept->page);
    const auto editor = PageTextEditor::add(m, view, redrawn ? std::optional(kept->draft) : std::nullopt);
    if (redrawn) m.zr_interface.redrawnAs(kept->box, editor->box());
    pageTextEditor_ = editor;
}

bool Editors::isRedrawOf(const PageView& view, PageId page) const {
    return view.id == page && view.args.options.noCalc;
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
        m.timers.after(0ms, button->draw->owner(), [this, listener, kept = std::move(*kept)] {
            const TextInput box = listener(kept.typed);
            // The box is opened even if it was hidden, then hidden again, so its text survives.
            if (!kept.visible) box.setVisible(false);
            m.zr_interface.redrawnAs(kept.box, box);
        });
    }
    return [listener] { listener({}); };
}

Editors::Opener Editors::openerFor(const SharedButton& button) {
    const AnswerListEntry& entry = button->entry();
    // A review gets the editor whether or not the book can be edited. An author's entry that shows
    // arrows matches neither case and ends with no opener.
    if (entry.review() || (m.book.canEdit && !showsArrows(m, entry))) {
        return [editor = std::make_shared<AnswerEditor>(m, timers_, button)](
                   const std::optional<std::string>& typed) { return editor->open(typed); };
    }
    if (!m.book.canEdit && entry.answer.has(field::input_var)) {
        // A box opened again after a relayout is there before the drawing's own call.
        return
            [&m = m, button, box = std::make_shared<TextInput>()](const std::optional<std::string>& typed) {
                // The pointer is shared by all copies of this opener, so the timer and the
                // returned callback see the same box, and a second call keeps what was typed.
                if (!*box) *box = openReaderInput(m, button, typed);
                return *box;
            };
    }
    return {};
}

void Editors::noteOpenBox(const SharedButton& button, const TextInput& box) {
    // Boxes that are gone are dropped here, on each opening, so the list does not grow with every
    // box ever opened.
    std::erase_if(openBoxes_, [](const OpenBox& known) { return !known.box; });
    const bool known =
        std::ranges::any_of(openBoxes_, [&](const OpenBox& other) { return other.box == box; });
    if (box && !known) openBoxes_.push_back({button, box});
}

Editors::EntryKey Editors::EntryKey::of(const AnswerListEntry& entry, int position, bool authoring) {
    return {.kind = entry.kind,
            .pagePosition = authoring && entry.regular ? std::optional(position) : std::nullopt,
            .userId = entry.userId,
            .text = entry.answer.text()};
}

Editors::EntryKey Editors::EntryKey::of(const AnswerButton& button, bool authoring) {
    return of(button.entry(), button.position, authoring);
}

void Editors::keepOpenBoxes() {
    const PageView& onShow = m.page.view();
    // A page that another screen hides would bring its boxes out over that screen.
    if (!onShow.group || !onShow.group.visible()) return;
    std::vector<KeptBox> kept;
    for (const OpenBox& open : openBoxes_) {
        const SharedButton button = open.button.lock();
        if (!open.box || !button || &button->page() != &onShow) continue;
        kept.push_back({.page = onShow.id,
                        .entry = EntryKey::of(*button, m.book.canEdit),
                        .box = open.box,
                        .typed = open.box.text(),
                        .visible = open.box.visible()});
    }
    // Those whose entries a second redraw came too soon for are still to open.
    for (KeptBox& waiting : keptBoxes_) {
        // An open box wins over a waiting one with the same key, since it holds the later text.
        const bool open = std::ranges::any_of(
            kept, [&](const KeptBox& box) { return box.page == waiting.page && box.entry == waiting.entry; });
        if (!open && waiting.page == onShow.id) kept.push_back(std::move(waiting));
    }
    keptBoxes_ = std::move(kept);
    // Frees the claim, so that the next draw can make it; the old one would make takeKeptBox()
    // discard everything just kept.
    keptFor_.reset();
    const auto editor = pageTextEditor_.lock();
    std::optional<std::string> draft = editor ? editor->draft() : std::nullopt;
    keptPageText_.reset();
    if (draft)
        keptPageText_ = KeptPageText{.page = onShow.id, .box = editor->box(), .draft = std::move(*draft)};
}

void Editors::claimKeptFor(const std::shared_ptr<AnswerDraw>& draw) {
    keptFor_ = draw;
    // Needs at least one kept box, which takeKeptBox() checks first. The front one speaks for all,
    // because boxes are only kept together for a single page.
    if (!isRedrawOf(*draw->page, keptBoxes_.front().page)) return keptBoxes_.clear();
    // A box whose entry this draw does not have would open later, over what was typed since.
    const std::vector<AnswerListEntry>& entries = draw->list.entries;
    std::vector<EntryKey> drawn;
    for (std::size_t i = 0; i < entries.size(); ++i)
        drawn.push_back(EntryKey::of(entries[i], static_cast<int>(i) + 1, m.book.canEdit));
    std::erase_if(keptBoxes_,
                  [&](const KeptBox& box) { return std::ranges::find(drawn, box.entry) == drawn.end(); });
}

std::optional<Editors::KeptBox> Editors::takeKeptBox(const AnswerButton& button) {
    if (keptBoxes_.empty()) return {};
    if (!keptFor_) claimKeptFor(button.draw);
    // An entry of any other draw ends the claim, and boxes still waiting are dropped.
    if (keptFor_->lock() != button.draw) {
        keptBoxes_.clear();
        return {};
    }
    const EntryKey entry = EntryKey::of(button, m.book.canEdit);
    const auto kept = std::ranges::find(keptBoxes_, entry, &KeptBox::entry);
    if (kept == keptBoxes_.end()) return {};
    KeptBox taken = std::move(*kept);
    // Each kept box is handed out once: when two entries share a key, the second gets the next
    // match or none. The move above must come first, as erasing invalidates the iterator.
    keptBoxes_.erase(kept);
    return taken;
}

void Editors::openLetterEditor(const std::string& text, std::function<void(const std::string&)> onSave,
                               Callback onCancel) {
    letters_.new_zorna_textbox(
        {.text = text, .saveListener = std::move(onSave), .cancelListener = std::move(onCancel)});
}

void Editors::cancelFixEditGroupTimers() {
    // The shared list is already empty when the first timer is cancelled.
    for (Timer& timer : std::exchange(timers_.editGroupTimers, {})) timer.cancel();
}

}  // namespace moon
