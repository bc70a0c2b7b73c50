/*
 * Carries the reading state between the live objects and device storage, under keys that the open
 * book makes from a suffix. Loading replaces the live state and saving writes it back, while
 * restarts and save slots change the live state and leave most of the writing to a later save. The
 * thread is held both in the book's `tab` and in a global variable.
 */
#include "engine/progress.h"

#include "core/core.h"
#include "engine/answer_timers.h"
#include "engine/download_queue.h"
#include "engine/history.h"
#include "engine/parted_list.h"
#include "engine/sounds.h"
#include "engine/variables.h"
#include "script/numbers.h"
#include "script/tables.h"

namespace moon {

Table Progress::loadTable(KeySuffix suffix) const {
    return in_.core.storage.loadTable(in_.book.key(suffix));
}

void Progress::saveTable(KeySuffix suffix, const Table& table) {
    if (in_.book.isOpen()) in_.core.storage.saveJson(in_.book.key(suffix), table);
}

PartedList Progress::historyFiles() const {
    return {in_.core, in_.book.key(book_key::pagesStack), PART_STACK_SIZE};
}

// Parts go first: a history stored in parts is read from them even when a whole table is stored
// too.
Table Progress::loadPagesStack() const {
    const PartedList files = historyFiles();
    return files.inParts() ? files.readParts().entries : loadTable(book_key::pagesStack);
}

void Progress::loadReadingState() {
    in_.history.replace(loadPagesStack(), loadTable(book_key::assocPagesStack));
    in_.variables.replaceVars(loadTable(book_key::vars));
    in_.variables.replaceGlobalVars(loadTable(book_key::globalVars));
    in_.sounds.loadSoundsData();
    in_.answerTimers.load();
    loadProfileLists();
}

void Progress::loadPosition() {
    const auto storedNumber = [this](KeySuffix suffix) {
        const auto number = in_.core.storage.loadNumber(in_.book.key(suffix));
        return number ? exactInt(*number) : std::nullopt;
    };
    // An absent number, or one that `exactInt` turns down, leaves the page empty and the thread at
    // 0.
    in_.book.currentPage = storedNumber(book_key::currentPage);
    in_.book.tab = storedNumber(book_key::tab).value_or(0);
}

void Progress::loadProfileLists() {
    in_.core.profile.totalPagesStack.set(loadTable(book_key::totalPagesStack));
    in_.core.profile.paidAnswers.set(loadTable(book_key::paidAnswers));
}

void Progress::save() {
    if (!in_.book.isOpen()) return;
    saveTable(book_key::totalPagesStack, in_.history.totalPagesStack());
    // An empty page is written as page 1, so it does not come back empty from `loadPosition`.
    in_.core.storage.saveData(in_.book.key(book_key::currentPage), in_.book.currentPage.value_or(kFirstPage));
    in_.core.storage.saveData(in_.book.key(book_key::tab), in_.book.tab);
    savePagesStack();
    saveVariables();
}

void Progress::savePagesStack() {
    if (!in_.book.isOpen()) return;
    // Storage logs a failure, and the next page writes whatever still differs.
    static_cast<void>(historyFiles().write(in_.history.pagesStack(), {.removeWhole = true}));
    saveTable(book_key::assocPagesStack, in_.history.assocPagesStack());
}

void Progress::saveVariables() {
    saveTable(book_key::vars, in_.variables.vars());
    saveTable(book_key::globalVars, in_.variables.globalVars());
}

void Progress::restart(Restart kind) {
    in_.history.clear();
    in_.book.tab = 0;
    // The variable must follow the book's thread, or `takeThreadFromVariable` would bring the old
    // one back.
    in_.variables.setGlobal(sysvar::tab, 0);
    // `PlayThrough` passes neither test, `FromBeginning` only this one, `GlobalHistory` only the
    // next, and `WholeProgress` both.
    if (kind == Restart::FromBeginning || kind == Restart::WholeProgress) endEffects();
    if (kind == Restart::GlobalHistory || kind == Restart::WholeProgress) {
        forgetEverything();
    } else {
        in_.variables.replaceVars({});
    }
}

void Progress::stopEffects() {
    in_.sounds.disposeAllMusic();
    in_.downloadQueue.reset();
    in_.ports.sideMenus.resetRightSideMenu();
    in_.ports.presentation.cancelUpdateTimers();
    in_.ports.presentation.cancelFixEditGroupTimers();
}

void Progress::endEffects() {
    stopEffects();
    in_.sounds.soundsData.clear();
    // `save` does not write the declared sounds, so they are stored at once; the variables emptied
    // below reach the device with the next `saveVariables`.
    in_.sounds.saveSoundsData();
    for (const sysvar::Name name : {sysvar::bg_music, sysvar::switch_page_sound, sysvar::play_sound_once}) {
        in_.variables.setGlobal(name, {});
    }
}

void Progress::forgetEverything() {
    in_.variables.deleteVarsExceptEternal(in_.core.balance.eternalVars(in_.book.bookId()));
    in_.answerTimers.clear();
    in_.core.profile.totalPagesStack.set(in_.core.lua.newTable());
    in_.core.profile.updateProfile();
}

// A slot's fields are named like the keys under which the same tables are stored.

Table Progress::snapshot() const {
    // The thread has no field of its own: `restore` takes it from the top history entry.
    return in_.core.lua.record({
        {book_key::pagesStack.text, in_.history.pagesStack()},
        {book_key::assocPagesStack.text, in_.history.assocPagesStack()},
        {book_key::vars.text, in_.variables.vars()},
        {book_key::globalVars.text, in_.variables.globalVars()},
    });
}

bool Progress::restore(const Value& slot) {
    // The copy keeps later play from writing into the slot's own tables.
    const Value saved = table::copy2(slot);
    const Table pagesStack = saved[book_key::pagesStack.text].asTable();
    if (!pagesStack) return false;

    const Table visited = saved[book_key::assocPagesStack.text].asTable();
    in_.history.replace(pagesStack, visited ? visited : in_.history.assocPagesStack());
    in_.variables.replaceVars(saved[book_key::vars.text].asTable());
    for (const sysvar::Name name : sysvar::allSystemGlobalVars) {
        const Value value = saved[book_key::globalVars.text][name];
        // A variable that the slot lacks, or holds as false, keeps its present value.
        if (value.truthy()) in_.variables.setGlobal(name, value);
    }
    if (const auto top = in_.history.top(); top && top->tab) in_.book.tab = *top->tab;
    return true;
}

void Progress::noteVisit(const Value& page) {
    if (in_.history.everVisited(page)) return;
    in_.history.markEverVisited(page);
    // Page 1 is already marked here, so it joins the set but earns nothing. Page 7 earns once: on
    // its next visit the first test returns.
    if (page == Value(kFirstPage)) return;

    // Only the event depends on the edition; the experience is added either way.
    if (const auto book = in_.core.edition.SINGLE_BOOK_NUMBER)
        in_.ports.rewards.logEvent(storyNameOf(*book), page);
    in_.core.profile.delayExp.add(Balance::expPerPage);
}

void Progress::takeThreadFromVariable() {
    in_.book.tab = in_.variables.global(sysvar::tab).asInt().value_or(in_.book.tab);
}

void Progress::drawRightSideMenu() {
    const Value page = in_.variables.global(sysvar::side_menu);
    if (page.truthy()) in_.ports.sideMenus.drawRightSideMenu(page);
}

Value Progress::storedVariable(std::string_view book, std::string_view name) const {
    const auto bookId = toBookId(book);
    if (!bookId) return {};
    // A global is looked up under the name that `globalName` returns, a local as written. Both
    // come from storage, so unsaved changes in the open book do not show.
    const auto global = globalName(name);
    const std::string key = storyNameOf(*bookId) + (global ? book_key::globalVars : book_key::vars);
    return in_.core.storage.loadJson(key)[global.value_or(name)];
}

}  // namespace moon
