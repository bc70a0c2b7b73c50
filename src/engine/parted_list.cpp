#include "engine/parted_list.h"

#include <algorithm>

#include "core/core.h"
#include "script/json.h"
#include "script/tables.h"
#include "script/utf8.h"

namespace moon {

bool PartedList::stored(const std::string& key) const {
    return core_.storage.hasKey(key);
}

PartedList::Parts PartedList::readParts() const {
    Parts parts{.entries = core_.lua.newTable()};
    int count = 0;
    // A part that is not full is the last one. What lies behind it is left over from a longer list.
    for (int part = 1; count == (part - 1) * partSize_; ++part) {
        if (!stored(partKey(part))) {
            parts.complete = !stored(partKey(part + 1));
            break;
        }
        const Table entries = core_.storage.loadJson(partKey(part)).asTable();
        parts.complete = static_cast<bool>(entries);
        for (const Value& entry : entries) parts.entries.set(++count, entry);
    }
    return parts;
}

std::optional<int> PartedList::storedLength() const {
    if (!inParts()) {
        const auto text = core_.storage.loadData(key_);
        return text ? std::optional(utf8::length(*text)) : std::nullopt;
    }
    // Joining two arrays puts a comma in the place of two brackets.
    int length = 1;
    for (int part = 1; stored(partKey(part)); ++part) {
        const std::string text = core_.storage.loadData(partKey(part)).value_or("[]");
        if (text != "[]") length += utf8::length(text) - 1;
    }
    return length;
}

bool PartedList::write(const Table& list, const WriteOptions& options) {
    const int count = table::lengthBeforeGap(list);
    if (count > partSize_) return writeParts(list, count, options);
    return writeWhole(list, count);
}

bool PartedList::writeWhole(const Table& list, int count) {
    if (inParts() && !moveOutOfParts()) return false;
    // Parts behind a missing part 1 are never read, but would be once a part 1 came back.
    return core_.storage.saveData(key_, json::encodeEntries(list, 1, count)) && removePartsFrom(1);
}

/// Parts are read in preference to the single file, so the new list cannot go straight into it: until
/// part 1 was gone, a reader would find the old list there after the new had been written. The old
/// list moves into the single file first, and the new one replaces it in one step.
bool PartedList::moveOutOfParts() {
    const Parts parts = readParts();
    // A list that cannot be read whole is no old list to keep; its parts go once the new one stands.
    if (!parts.complete) return true;
    const std::string old = json::encodeEntries(parts.entries, 1, table::lengthBeforeGap(parts.entries));
    // Without a twin: the old list is in this file only for the moment of the change.
    return core_.platform.files.write(Directory::Documents, key_, old) && removePartsFrom(1);
}

bool PartedList::writeParts(const Table& list, int count, const WriteOptions& options) {
    const int lastPart = count / partSize_ + 1;
    const bool splits = !inParts();
    const auto mayHaveChanged = [&](int part) {
        return splits || options.everyPart || !options.changedParts || options.changedParts->contains(part) ||
               !stored(partKey(part));
    };
    // From the last to the first: a reader comes to a new part only once all behind it is written.
    for (int part = lastPart; part >= 1; --part) {
        if (!mayHaveChanged(part)) continue;
        const std::string key = partKey(part);
        std::string text =
            json::encodeEntries(list, (part - 1) * partSize_ + 1, std::min(part * partSize_, count));
        if (!options.everyPart && core_.platform.files.read(Directory::Documents, key) == text) continue;
        if (!core_.storage.saveData(key, std::move(text))) return false;
    }
    // Neither leftover is ever read, so failing to remove one loses nothing.
    removePartsFrom(lastPart + 1);
    if (options.removeWhole && stored(key_)) core_.storage.deleteFileAndBackup(key_);
    return true;
}

bool PartedList::removePartsFrom(int first) {
    // Without part 1 the other parts no longer count, so it goes before them.
    if (first == 1 && inParts() && !core_.storage.deleteFileAndBackup(partKey(1))) return false;

    const int lowest = std::max(first, 2);
    int end = lowest;
    while (stored(partKey(end))) ++end;
    while (end > lowest) core_.storage.deleteFileAndBackup(partKey(--end));
    return true;
}

}  // namespace moon
