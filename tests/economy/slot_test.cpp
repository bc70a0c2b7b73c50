/*
 * Checks the plain functions that turn a typed name into a slot and its file key, and file names
 * back into a sorted list. What one direction writes, the other must read again, or a save would
 * exist without being shown.
 */
#include "economy/slots/slot.h"

#include <gtest/gtest.h>

namespace moon::test {
namespace {

TEST(Slot, EveryTypedNameGivesAKeyThatIsListedAgain) {
    std::string longName;
    for (int i = 0; i < 53; ++i) longName += "я";
    // An empty or one-letter name falls back to the default with its number. The word "backup" is
    // cut out because a key ending in "_backup" is taken for a twin. In the last case the key
    // would be 13 + 1 + 106 = 120 bytes; a whole two-byte letter goes, never half of one.
    const std::pair<std::string, std::string> cases[] = {
        {"Перед боем: 1_2", "Перед боем: 1_2"},
        {"", "Сохранение_7"},
        {"я", "Сохранение_7"},
        {"../a\\b", ".._a_b"},
        {std::string("a\nb\0c", 5), "a_b_c"},
        {"my_backup 1", "my_ 1"},
        {"x/backupbackup", "x_"},
        {"_backup", "Сохранение_7"},
        {"backup", "Backup"},
        {"a" + longName, "a" + longName.substr(2)},
    };
    for (const auto& [typed, stored] : cases) {
        const Slot slot = nameSlot("story5", {7, typed}, "Сохранение_");
        EXPECT_EQ(slot.name, stored);
        EXPECT_EQ(Slot::fromKey("story5", slot.key("story5")), slot);
    }
}

TEST(Slot, TheListHoldsOnlyThisBooksSlotsNewestFirst) {
    // Three of these are slots. The others are a twin, another book's file, the old save, or have
    // a missing, negative or too large number. The last is the largest signed 64-bit number, which
    // has no successor for the next slot.
    const std::vector<std::string> files = {
        "story5_save10_c",
        "story5_save2_a",
        "story5_save2_a_backup",
        "story5_save2_b",
        "story5_save_x",
        "story5_save3",
        "story55_save9_x",
        "story5_save-4_x",
        "story5savedStack",
        "story5_save99999999999999999999_x",
        "story5_save9223372036854775807_x",
    };
    const std::vector<Slot> slots = slotsAmong(files, "story5");
    EXPECT_EQ(slots, (std::vector<Slot>{{10, "c"}, {2, "a"}, {2, "b"}}));
    EXPECT_EQ(nextSlotNumber(slots), 11);
    EXPECT_EQ(duplicateSlots(slots), (std::vector<Slot>{{2, "b"}}));
}

}  // namespace
}  // namespace moon::test
