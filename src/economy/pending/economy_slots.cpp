// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "economy/slots/save_slots.h"

namespace moon {

// Stores and restores nothing: saving and loading return without effect, and access to save is
// granted.
SaveSlots::SaveSlots(Main& m) : m(m) {}
void SaveSlots::saveProgress() {}
void SaveSlots::loadProgress() {}
bool SaveSlots::checkAccessToSave() {
    return true;
}

}  // namespace moon
