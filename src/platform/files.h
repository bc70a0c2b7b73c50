#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace moon {

enum class Directory { Bundle, Documents, Temporary };

/// Where the three directories lie. An empty path is a directory in which everything fails.
struct DirectoryPaths {
    std::filesystem::path bundle;
    std::filesystem::path documents;
    std::filesystem::path temporary;
};

/// The steps at which `Files` touches the disk. Replacing a file is a `write` and then a `rename`.
enum class FileOperation { Read, Write, Rename, Remove, List };

/// Whether `name` names one file, and no other place than that: at most 255 bytes, no separator and
/// no control character, neither "." nor "..".
bool isValidFileName(std::string_view name);

/// Whole files in the three directories. Names come from books and servers, so every operation
/// refuses one that is no valid file name. Only the bundle has sub-folders ("vault/best.json"), and
/// nothing is ever written there. Nothing throws; a failed change is logged with its cause.
class Files {
public:
    /// Makes the two writable directories, and clears them of what a killed run left half written.
    explicit Files(DirectoryPaths paths);

    /// The full path of a name, whether or not the file exists. Nothing for a refused name.
    std::optional<std::filesystem::path> pathOf(Directory directory, std::string_view name) const;

    bool exists(Directory directory, std::string_view name) const;
    /// In bytes, without reading the file. Nothing when it is missing or no regular file.
    std::optional<std::uintmax_t> size(Directory directory, std::string_view name) const;

    /// Nothing when the file is missing or cannot be read to its end.
    std::optional<std::string> read(Directory directory, std::string_view name) const;

    /// Replaces the file in one step. On failure, or when the process dies, the old content stays.
    [[nodiscard]] bool write(Directory directory, std::string_view name, std::string_view content);

    /// Replaces the target in one step, as `write` does.
    [[nodiscard]] bool copy(Directory from, std::string_view source, Directory to, std::string_view target);

    /// True when the file is gone afterwards, also when there was none.
    bool remove(Directory directory, std::string_view name);

    /// The names of the files directly in the directory, or in a folder of the bundle, sorted.
    std::vector<std::string> list(Directory directory, std::string_view folder = {}) const;

    /// Asked before each operation on the disk, with the name of the file. The answer false makes
    /// the operation fail. Tests count operations and inject faults here.
    using Gate = std::function<bool(FileOperation, std::string_view name)>;
    void setGate(Gate gate) { gate_ = std::move(gate); }

private:
    const std::filesystem::path& root(Directory directory) const;
    std::optional<std::filesystem::path> writablePath(Directory directory, std::string_view name) const;
    bool allowed(FileOperation operation, std::string_view name) const;

    DirectoryPaths paths_;
    Gate gate_;
};

}  // namespace moon
