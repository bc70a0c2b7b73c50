#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// How save slots are named and numbered.
namespace moon {

/// One saved position of a book. Its number and name exist only in its storage key.
struct Slot {
    using Number = std::int64_t;

    static constexpr std::size_t kMaxKeyBytes = 119;

    /// Nothing for a file that is no slot of this book. A backup twin is none.
    static std::optional<Slot> fromKey(std::string_view storyName, std::string_view key);
    std::string key(std::string_view storyName) const;

    bool operator==(const Slot&) const = default;

    Number number = 1;
    std::string name;
};

/// The book's slots among the files, highest number first, and otherwise in the files' order.
std::vector<Slot> slotsAmong(std::span<const std::string> files, std::string_view storyName);

/// One above the highest, so that the newest slot is on top.
Slot::Number nextSlotNumber(std::span<const Slot> slots);

/// As much of the name as a key with this number can hold.
std::string_view fitSlotName(std::string_view storyName, Slot::Number number, std::string_view name);

/// The slot that is stored for a typed name: "_" stands for whatever would make its file invalid or
/// hide it from the list, and too short a name becomes `defaultStem` with the number.
Slot nameSlot(std::string_view storyName, const Slot& typed, std::string_view defaultStem);

/// The slots whose number an earlier one in the sorted list has too.
std::vector<Slot> duplicateSlots(std::span<const Slot> slots);

/// Whether the name contains the text, in any case of letters.
bool matchesSearch(const Slot& slot, std::string_view text);

}  // namespace moon
