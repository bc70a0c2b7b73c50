/*
 * Keeps a stored queue of catalogue entries and opens them one after another. The table is read
 * from storage when the object is made, filled by offer as shelves create their tiles, and written
 * back only through save. selectNextQuickBook takes out each entry that it looks at, so a skipped
 * book is not tried again unless it is offered anew.
 */
#include "online/catalogue/quick_books.h"

#include "core/core.h"
#include "core/main.h"
#include "engine/pipeline.h"
#include "engine/progress.h"
#include "online/catalogue/launcher.h"
#include "script/tables.h"

namespace moon {
namespace {

constexpr std::string_view kStorageKey = "firstPagesToView";

}  // namespace

QuickBooks::QuickBooks(Main& m) : m(m), firstPagesToView_(m.storage.loadTable(kStorageKey)) {}

void QuickBooks::offer(const CatalogueEntry& entry) {
    if (m.book.canEdit) return;
    const std::string key = std::to_string(entry.id);
    const Table sealed = m.profile.sealedBooks();
    // The id is looked up among the sealed books both as text and as a number, so either kind of
    // key keeps the book out.
    if (firstPagesToView_.has(key) || m.profile.viewedBooks().has(key) || sealed.has(key) ||
        sealed.has(entry.id))
        return;
    firstPagesToView_.set(key, entry.toRecord(m.lua));
}

void QuickBooks::save() {
    m.storage.saveJson(kStorageKey, firstPagesToView_);
}

int QuickBooks::howManyQuickBooks() const {
    return table::count(firstPagesToView_);
}

void QuickBooks::selectNextQuickBook() {
    m.pipeline.goAway();
    for (const auto& [key, record] : firstPagesToView_.entries()) {
        firstPagesToView_.erase(key);
        const auto entry = CatalogueEntry::read(record);
        // Viewed books are tested again, because one may have been opened since offer took it in.
        if (!entry || !entry->first_page || m.profile.viewedBooks().has(key)) continue;
        save();
        m.progress.stopEffects();
        m.launcher.launchBook(
            {.v = *entry, .delayBeforeStartLoading = 500ms, .zr_transition = Arrival::Standard});
        return;
    }
    // A preview is shown as it was: waiting for its pages, or offering to load them.
    m.pipeline.showPageNew(AskedBy::Reader,
                           {.id = m.book.currentPage, .zr_transition = Arrival::Standard, .noCalc = true});
}

}  // namespace moon
