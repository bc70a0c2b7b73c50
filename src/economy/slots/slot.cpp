/*
 * Turns a slot into its storage key and back, and orders, numbers and filters lists of slots
 * without touching the disk. A key is the story's name, "_save", the number, "_" and the slot's
 * name. duplicateSlots relies on the order that slotsAmong gives.
 */
#include "economy/slots/slot.h"

#include <algorithm>
#include <charconv>

#include "platform/files.h"
#include "script/text.h"
#include "script/utf8.h"

namespace moon {
namespace {

constexpr std::string_view kSlotMark = "_save";
/// Storage takes any key that contains this for a backup twin.
constexpr std::string_view kTwinMark = "_backup";
constexpr int kMinNameLength = 2;
/// Leaves room to count on from any number found in a file's name.
constexpr Slot::Number kMaxNumber = 1'000'000'000'000'000;

bool hasTwinMark(std::string_view text) {
    return text.find(kTwinMark) != std::string_view::npos;
}

// One replacement can form the mark again, hence the loop: "_backupbackup" becomes "_backup" and
// then "_". A name such as "backup1" becomes "Backup1", or the key's own "_" would complete the
// mark.
std::string storable(std::string name) {
    std::ranges::replace_if(
        name,
        [](char byte) {
            return !isValidFileName(std::string{'_', byte});
        },
        '_');
    while (hasTwinMark(name)) name = krumoReplace(name, kTwinMark, "_").text;
    // The key has a "_" of its own in front of the name.
    if (name.starts_with(kTwinMark.substr(1))) name.front() = 'B';
    return name;
}

}  // namespace

std::optional<Slot> Slot::fromKey(std::string_view storyName, std::string_view key) {
    const std::string prefix = std::string(storyName).append(kSlotMark);
    const std::size_t separator = key.find('_', prefix.size());
    if (!key.starts_with(prefix) || separator == std::string_view::npos || hasTwinMark(key))
        return std::nullopt;

    Slot slot{.name = std::string(key.substr(separator + 1))};
    // The result needs no check: text without digits leaves the number at 1, and "007" gives 7,
    // but in both cases the key rebuilt below differs from the file's and the file is refused.
    std::from_chars(key.data() + prefix.size(), key.data() + separator, slot.number);
    if (slot.number < 0 || slot.number > kMaxNumber || slot.key(storyName) != key) return std::nullopt;
    return slot;
}

std::string Slot::key(std::string_view storyName) const {
    return std::string(storyName).append(kSlotMark) + std::to_string(number) + "_" + name;
}

std::vector<Slot> slotsAmong(std::span<const std::string> files, std::string_view storyName) {
    std::vector<Slot> slots;
    for (const std::string& file : files) {
        if (auto slot = Slot::fromKey(storyName, file)) slots.push_back(std::move(*slot));
    }
    // Equal numbers end up side by side, as duplicateSlots needs.
    std::ranges::stable_sort(slots, std::greater(), &Slot::number);
    return slots;
}

// Gaps are not filled: slots 2 and 7 give 8.
Slot::Number nextSlotNumber(std::span<const Slot> slots) {
    return slots.empty() ? 1 : std::ranges::max_element(slots, {}, &Slot::number)->number + 1;
}

// The slot with an empty name measures the fixed part of the key. For story "book" and number 12
// that is "book_save12_", 12 bytes, which leaves 107 for the name.
std::string_view fitSlotName(std::string_view storyName, Slot::Number number, std::string_view name) {
    return utf8::cut(name, Slot::kMaxKeyBytes - Slot{number}.key(storyName).size());
}

// Cutting may come before cleaning, since cleaning never lengthens the name.
Slot nameSlot(std::string_view storyName, const Slot& typed, std::string_view defaultStem) {
    std::string name = storable(std::string(fitSlotName(storyName, typed.number, typed.name)));
    if (utf8::length(name) < kMinNameLength) name = std::string(defaultStem) + std::to_string(typed.number);
    return {typed.number, std::move(name)};
}

// The first slot of a run keeps its number: of 5, 3, 3, 3 the last two are returned.
std::vector<Slot> duplicateSlots(std::span<const Slot> slots) {
    std::vector<Slot> duplicates;
    for (std::size_t i = 1; i < slots.size(); ++i) {
        if (slots[i].number == slots[i - 1].number) duplicates.push_back(slots[i]);
    }
    return duplicates;
}

// An empty text matches each name.
bool matchesSearch(const Slot& slot, std::string_view text) {
    return utf8::lower(slot.name).find(utf8::lower(text)) != std::string::npos;
}

}  // namespace moon
