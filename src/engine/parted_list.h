#pragma once

#include <optional>
#include <set>
#include <string>

#include "script/value.h"

namespace moon {

struct Core;

/// A list on the device: under one key while it is short, else in numbered part files, which a
/// reader prefers. Files are written and removed in such an order that a crash or a failed write
/// at any point leaves every entry readable, in its old or its new form.
class PartedList {
public:
    PartedList(Core& core, std::string key, int partSize)
        : core_(core), key_(std::move(key)), partSize_(partSize) {}

    bool inParts() const { return stored(partKey(1)); }

    struct Parts {
        Table entries;
        /// False when a part could be read neither from its file nor from its twin.
        bool complete = true;
    };
    Parts readParts() const;

    /// The characters that the list takes as one JSON array; nothing when it is not stored.
    std::optional<int> storedLength() const;

    struct WriteOptions {
        /// Otherwise a part that already holds its entries is left alone.
        bool everyPart = false;
        /// The parts, from 1, whose entries may have changed; the others are not even looked at.
        /// Nothing means that any may have. A part without a file is written either way, and so is
        /// every part of a list that is not yet in parts.
        std::optional<std::set<int>> changedParts;
        /// Whether the single file is removed once the list is in parts.
        bool removeWhole = false;
    };
    /// Writes the entries up to the first gap. False when any file could not be written.
    ///
    /// A change from one form to the other is one step for a reader: it finds the old list until
    /// the new one has been written, and the new one from then on.
    [[nodiscard]] bool write(const Table& list, const WriteOptions& options);

private:
    std::string partKey(int part) const { return key_ + "_part" + std::to_string(part); }
    bool stored(const std::string& key) const;
    bool writeWhole(const Table& list, int count);
    bool moveOutOfParts();
    bool writeParts(const Table& list, int count, const WriteOptions& options);
    bool removePartsFrom(int first);

    Core& core_;
    std::string key_;
    int partSize_;
};

}  // namespace moon
