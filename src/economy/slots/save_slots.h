#pragma once

#include <optional>
#include <string>

#include "core/ui/dialog_options.h"
#include "economy/slots/slot_files.h"
#include "economy/slots/slots_window.h"

namespace moon {

struct Main;

/// Saving, loading and deleting the named positions of the open book, and the window in which the
/// reader does so. Scripts open it with `showBookmarksWindow`.
class SaveSlots {
public:
    explicit SaveSlots(Main& m);

    void saveProgress() { showBookmarksWindow(SlotsMode::Save); }
    void loadProgress() { showBookmarksWindow(SlotsMode::Load); }

    /// Refused with a dialog while the book forbids saves. One window is open at a time.
    void showBookmarksWindow(SlotsMode mode);
    void closeBookmarksWindow();

    /// False only while the reader stands where the book's old single save was made.
    bool checkAccessToSave() const;

private:
    /// A save that the reader has asked for.
    struct Request {
        std::string name;
        std::optional<Slot> replaces;
        /// A bookmark is spent once the slot is written.
        bool costsBookmark = false;
    };

    SlotFiles files() const;
    void closeWindowSoon();

    void paymentDialog(Request request);
    void saveForAd(const Request& request);
    void confirmSave(const Request& request);
    void writeSlot(const Request& request);
    void confirmLoad(const Slot& slot);
    void loadSlot(const Slot& slot);
    void confirmDelete(const Slot& slot);
    void deleteSlot(const Slot& slot);

    DialogAnswer answer(std::string_view text, Callback action = {}) const;

    Main& m;
    SlotsWindow window_{m};
};

}  // namespace moon
