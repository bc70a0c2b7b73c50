#pragma once

#include <string>
#include <vector>

#include "economy/slots/slot.h"
#include "script/value.h"

namespace moon {

struct Core;

/// The slots of one book on the device. Whatever replaces a file writes the new one first, so a
/// failure never loses a save.
class SlotFiles {
public:
    SlotFiles(Core& core, std::string storyName) : core_(core), storyName_(std::move(storyName)) {}

    /// Highest number first.
    std::vector<Slot> list() const;
    Slot::Number nextNumber() const { return nextSlotNumber(list()); }
    /// The slot that a save under this name would become.
    Slot newSlot(std::string name) const;

    /// No table when the slot cannot be read.
    Value read(const Slot& slot) const;
    /// Never replaces a slot.
    [[nodiscard]] bool write(const Slot& slot, const Table& state) const;
    bool remove(const Slot& slot) const;

    /// The history of the one save that books had before there were slots; no table without one.
    Table singleSaveHistory() const;
    /// Turns that save into a slot.
    void migrateSingleSave() const;
    /// Gives new numbers to the slots that share one.
    void checkDuplicates() const;

private:
    Slot named(const Slot& typed) const;

    Core& core_;
    std::string storyName_;
};

}  // namespace moon
