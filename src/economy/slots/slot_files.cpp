/*
 * Maps the slots of one book to JSON files and brings older saves into that form. Nothing is
 * cached: list() reads the directory on each call, and the next number follows from it. Migration
 * and renumbering both go through write(), which refuses a key already in use, and they delete
 * their source only after the copy is stored.
 */
#include "economy/slots/slot_files.h"

#include "core/book_keys.h"
#include "core/core.h"

namespace moon {
namespace {

// The keys of the single save.
constexpr KeySuffix kSavedStack{"savedStack"};
constexpr KeySuffix kSavedAssocStack{"savedAssocStack"};
constexpr KeySuffix kSavedVars{"savedVars"};
constexpr KeySuffix kSavedGlobalVars{"savedGlobalVars"};

}  // namespace

std::vector<Slot> SlotFiles::list() const {
    return slotsAmong(core_.platform.files.list(Directory::Documents), storyName_);
}

Slot SlotFiles::named(const Slot& typed) const {
    return nameSlot(storyName_, typed, core_.Rus("Сохранение") + "_");
}

Slot SlotFiles::newSlot(std::string name) const {
    return named({nextNumber(), std::move(name)});
}

Value SlotFiles::read(const Slot& slot) const {
    return core_.storage.loadJson(slot.key(storyName_));
}

bool SlotFiles::write(const Slot& slot, const Table& state) const {
    const std::string key = slot.key(storyName_);
    // A list that could not be read makes a number seem free.
    if (core_.storage.doesFileExist(key)) return false;
    if (core_.storage.saveJson(key, state)) return true;
    // Storage would still write the twin, which no list shows and so nobody could delete.
    remove(slot);
    return false;
}

bool SlotFiles::remove(const Slot& slot) const {
    return core_.storage.deleteFileAndBackup(slot.key(storyName_));
}

Table SlotFiles::singleSaveHistory() const {
    const std::string key = storyName_ + kSavedStack;
    return core_.storage.doesFileExist(key) ? core_.storage.loadJson(key).asTable() : Table();
}

// Does nothing without an old history, so it can run at each opening of the window. The old keys
// go only after the slot is written; if that fails they stay, and the next opening tries again.
void SlotFiles::migrateSingleSave() const {
    const Table history = singleSaveHistory();
    if (!history) return;

    Storage& storage = core_.storage;
    const Table state = core_.lua.record({
        {book_key::pagesStack.text, history},
        {book_key::assocPagesStack.text, storage.loadJson(storyName_ + kSavedAssocStack).asTable()},
        {book_key::vars.text, storage.loadTable(storyName_ + kSavedVars)},
        {book_key::globalVars.text, storage.loadTable(storyName_ + kSavedGlobalVars)},
    });
    // The empty name is too short, so nameSlot makes it the default stem with the number. If that
    // key is taken, newSlot does the same with the next free number.
    Slot slot = named({.number = 1});
    if (storage.doesFileExist(slot.key(storyName_))) slot = newSlot({});
    if (!write(slot, state)) return;

    for (const KeySuffix key : {kSavedStack, kSavedAssocStack, kSavedVars, kSavedGlobalVars}) {
        storage.deleteFileAndBackup(storyName_ + key);
    }
}

// The duplicates are listed once, but nextNumber() reads the directory for each, so two of them
// get different numbers. With slots 5, 3 and 3, the second 3 becomes 6. A slot that gives no table
// is left as it is.
void SlotFiles::checkDuplicates() const {
    for (const Slot& duplicate : duplicateSlots(list())) {
        const Table state = read(duplicate).asTable();
        const Slot renumbered{nextNumber(), duplicate.name};
        // With both files left, every opening of the window would add another copy.
        if (state && write(renumbered, state) && !remove(duplicate)) remove(renumbered);
    }
}

}  // namespace moon
