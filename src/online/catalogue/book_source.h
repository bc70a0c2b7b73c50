#pragma once

#include <optional>

namespace moon {

/// Where the pages of a launched book come from.
enum class BookSource {
    Vault,
    Device,
    /// The device, since the server is down.
    DeviceInstead,
    /// The author says which of two different copies counts.
    AskAuthor,
    Server,
    /// Nowhere yet: its first page offers to load it.
    TapToLoad,
};

struct LaunchFacts {
    /// In characters of the page list.
    std::optional<int> serverLength;
    std::optional<int> deviceLength;
    bool editing = false;
    /// It was picked from the author's own list.
    bool fromOwnList = false;
    /// The user wrote it, so the device may hold work that the server lacks.
    bool ownBook = false;
    bool shipped = false;
    bool inCollection = false;
    bool serverDown = false;

    /// A length too small to be that of a book counts as 0.
    static int counted(std::optional<int> length) { return length >= 10 ? *length : 0; }
    bool copiesDiffer() const {
        return counted(deviceLength) != 0 && counted(deviceLength) != counted(serverLength);
    }
};

BookSource chooseSource(const LaunchFacts& facts);

}  // namespace moon
