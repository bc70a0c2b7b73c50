/*
 * Opens the slots window, puts the questions to the reader and carries out the answers through
 * SlotFiles. A save starts in paymentDialog, takes the way through saveForAd when no bookmark
 * covers it, and ends in confirmSave and writeSlot. A load goes from confirmLoad to loadSlot,
 * which works inside a pipeline change. The Request is copied into each answer's callback, so it
 * outlives the method that asked the question.
 */
#include "economy/slots/save_slots.h"

#include "core/core.h"
#include "core/main.h"
#include "economy/ads.h"
#include "economy/bookmarks.h"
#include "economy/notices.h"
#include "economy/show_page_again.h"
#include "engine/history.h"
#include "engine/progress.h"
#include "engine/sandbox/sandbox.h"
#include "engine/variables.h"
#include "shell/menus/left_menu.h"

namespace moon {
namespace {

constexpr Milliseconds kCloseDelay = 300ms;
constexpr Milliseconds kPageAfterAdDelay = 350ms;
constexpr int kSlotPrice = 1;

// Compares with both the number 1 and the text "1"; a value equal to neither, such as 2, leaves
// saves allowed.
bool forbidsSaves(const Value& blockSaves) {
    return blockSaves == Value(1) || blockSaves == Value("1");
}

}  // namespace

SaveSlots::SaveSlots(Main& m) : m(m) {
    // An argument other than "load" opens the window for saving.
    const Value open = m.lua.function([this](const Args& args) {
        showBookmarksWindow(args[0] == Value("load") ? SlotsMode::Load : SlotsMode::Save);
    });
    m.sandbox.definePerRun("showBookmarksWindow", [open] { return open; });
}

// Built anew from the open story on each call, so no name or list of an earlier book lingers.
SlotFiles SaveSlots::files() const {
    return {m.core, m.book.storyName()};
}

// Compares only the lengths and the last pages, not the pages between. The table counts from 1, so
// its size is also the index of the last page: with 5 saved pages, a history of 6 answers true at
// once. After a successful migration the old save is gone and the answer is true.
bool SaveSlots::checkAccessToSave() const {
    const Table saved = files().singleSaveHistory();
    return !saved || saved.size() != m.history.size() ||
           PageRef::from(saved[saved.size()]) != m.history.top();
}

void SaveSlots::showBookmarksWindow(SlotsMode mode) {
    if (!m.book.isOpen()) return;
    if (forbidsSaves(m.variables.global(sysvar::blockSaves))) {
        m.dialogs.showError(m.Rus("Автор ограничил использование закладок в текущей части квеста."));
        return;
    }
    // Migration comes first, so that the new slot takes part in the search for duplicates; both
    // come before the list is read for the window, whose slots then carry their final numbers.
    files().migrateSingleSave();
    files().checkDuplicates();
    // A window that is still fading out counts as open, so a request during the fade shows nothing
    // new.
    if (window_.isOpen()) return;

    const auto choose = [this, mode](const Slot& slot) {
        mode == SlotsMode::Save ? paymentDialog({.name = slot.name, .replaces = slot}) : confirmLoad(slot);
    };
    window_.open({.mode = mode,
                  .slots = files().list(),
                  .onCreate = [this](const std::string& name) { paymentDialog({.name = name}); },
                  .onChoose = choose,
                  .onLongPress = [this](const Slot& slot) { confirmDelete(slot); },
                  .onClose = [this] { closeBookmarksWindow(); }});
    // Has to follow open(), which creates the group that owner() returns.
    m.back.lendTo(window_.owner(), [this] { closeBookmarksWindow(); });
}

void SaveSlots::closeBookmarksWindow() {
    window_.close();
}

void SaveSlots::closeWindowSoon() {
    m.timers.after(kCloseDelay, [this] { closeBookmarksWindow(); });
}

/// A question about one book's slots must not be answered in another book.
DialogAnswer SaveSlots::answer(std::string_view text, Callback action) const {
    return {.text = m.Rus(text), .afterClose = unlessGone(m.book.lifetime(), std::move(action))};
}

// The request is taken by value because costsBookmark is settled here anew. When writeSlot sends
// back a request whose bookmark has been spent meanwhile, the flag turns false and the ad is
// offered instead.
void SaveSlots::paymentDialog(Request request) {
    const std::string header = m.Rus("Сохранение");
    if (m.edition.SINGLE_BOOK_MODE && m.balance.isQuestWithFreeBookmarks(m.edition.SINGLE_BOOK_NUMBER)) {
        m.dialogs.showMessage(
            {.header = header,
             .text = m.Rus("Создать сохранение") + "?",
             .answers = {answer("Да", [=, this] { confirmSave(request); }), answer("Нет")}});
        return;
    }
    request.costsBookmark = m.bookmarks.covers(kSlotPrice);
    const DialogAnswer pay = request.costsBookmark
                                 ? answer("Сохраниться за закладку", [=, this] { confirmSave(request); })
                                 : answer("Сохраниться за рекламу", [=, this] { saveForAd(request); });
    m.dialogs.showMessage({.header = header,
                           .text = m.Rus("Для сохранения нужна закладка.") + m.bookmarks.balanceSentence(),
                           .answers = {pay, answer("Закрыть")}});
}

// Closes the window before the ad. For a replacing request confirmSave only puts up its question,
// and the page is brought back without waiting for the answer.
void SaveSlots::saveForAd(const Request& request) {
    closeBookmarksWindow();
    const auto bringPageBack = [this] {
        m.pipeline.continueChangeAfter(AskedBy::Reader, kPageAfterAdDelay, [this] { showPageAgain(m); });
    };
    const auto save = [this, request, bringPageBack] {
        confirmSave(request);
        bringPageBack();
    };
    m.ads.showAcceptedAd(save, bringPageBack);
}

void SaveSlots::confirmSave(const Request& request) {
    if (!request.replaces) return writeSlot(request);
    m.dialogs.showMessage({.header = m.Rus("Сохранение"),
                           .text = m.Rus("Перезаписать сохранение ") + request.name + "?",
                           .answers = {answer("Да", [=, this] { writeSlot(request); }), answer("Нет")}});
}

// The bookmark is taken only after the write has succeeded, so a failed save costs nothing.
void SaveSlots::writeSlot(const Request& request) {
    // The question may have waited behind another one that spent the last bookmark.
    if (request.costsBookmark && !m.bookmarks.covers(kSlotPrice)) return paymentDialog(request);

    // A replacing save gets a fresh number too: replacing slot 3 while 5 is the highest writes
    // slot 6 and then removes 3.
    const Slot slot = files().newSlot(request.name);
    const Storage::FailureToldByCaller toldHere(m.storage);
    if (!files().write(slot, m.progress.snapshot())) {
        m.dialogs.showError(m.Rus("Не удалось записать сохранение. Проверьте, есть ли свободное место."));
        return;
    }
    // If the replaced file vanished while the question stood, the new slot can get the same number
    // and name; removing it would then delete the save just written.
    if (request.replaces && request.replaces != slot) files().remove(*request.replaces);

    if (request.costsBookmark) m.profile.savesCount.add(-kSlotPrice);
    m.side_menu.redraw();
    m.profile.updateProfile();
    m.notices.animate_new_announce(slot.name + m.Rus(" сохранено!"), Toast::Forced);
    closeWindowSoon();
}

void SaveSlots::confirmLoad(const Slot& slot) {
    m.dialogs.showMessage({.header = m.Rus("Вы уверены?"),
                           .text = m.Rus("При загрузке текущий прогресс будет утерян. Продолжить?"),
                           .answers = {answer("Нет"), answer("Да", [=, this] { loadSlot(slot); })}});
}

void SaveSlots::loadSlot(const Slot& slot) {
    // The slot's history must not take in the page of a change under way.
    m.pipeline.startChange(AskedBy::Reader, [this, slot] {
        // When restore refuses what was read, the window stays open and no page is shown.
        if (!m.progress.restore(files().read(slot))) {
            m.dialogs.showError(m.Rus("Не удалось прочитать сохранение. Текущий прогресс не изменён."));
            return;
        }
        closeWindowSoon();
        // The page is named outright because the shorter form would take the book's current page;
        // the top is read only after restore.
        showPageAgain(m, m.history.top());
    });
}

void SaveSlots::confirmDelete(const Slot& slot) {
    m.dialogs.showMessage({.header = m.Rus("Удаление сохранение"),
                           .text = m.Rus("Удалить сохранение? Это действие необратимо."),
                           .answers = {answer("Нет"), answer("Да", [=, this] { deleteSlot(slot); })}});
}

// The button goes pale only once the file is removed; after a failure it stays live for another
// try.
void SaveSlots::deleteSlot(const Slot& slot) {
    if (files().remove(slot)) {
        window_.showAsDeleted(slot);
    } else {
        m.dialogs.showError(m.Rus("Не удалось удалить сохранение."));
    }
}

}  // namespace moon
