#pragma once

#include <optional>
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
        /// Whether the single file is removed once the list is in parts.
        bool removeWhole = false;
    };
    /// Writes the entries up to the first gap. False when any file could not be written.
    [[nodiscard]] bool write(const Table& list, WriteOptions options);

private:
    std::string partKey(int part) const { return key_ + "_part" + std::to_string(part); }
    bool stored(const std::string& key) const;
    bool writeParts(const Table& list, int count, WriteOptions options);
    bool removePartsFrom(int first);

    Core& core_;
    std::string key_;
    int partSize_;
};

}  // namespace moon
