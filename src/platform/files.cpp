#include "platform/files.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>

#include "platform/log.h"

namespace moon {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxNameBytes = 255;

/// Begins the name of a file that is still being written. No valid name begins with it.
constexpr std::string_view kPartialPrefix = ".partial-";

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using OpenFile = std::unique_ptr<std::FILE, FileCloser>;

bool isValidBundlePath(std::string_view path) {
    for (auto slash = path.find('/'); slash != path.npos; slash = path.find('/')) {
        if (!isValidFileName(path.substr(0, slash))) return false;
        path.remove_prefix(slash + 1);
    }
    return isValidFileName(path);
}

std::vector<std::string> fileNamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; entry != end; entry.increment(error)) {
        if (entry->is_regular_file(error)) names.push_back(entry->path().filename());
    }
    return names;
}

void prepare(const fs::path& directory) {
    if (directory.empty()) return;
    std::error_code ignored;
    fs::create_directories(directory, ignored);
    for (const std::string& name : fileNamesIn(directory)) {
        if (name.starts_with(kPartialPrefix)) fs::remove(directory / name, ignored);
    }
}

// No fsync: it triples the cost of a page turn's saves on a fast disk, and stalls frames on a slow one.
// The rename is safe against a dying process; a file emptied by a power cut has its backup twin.
bool writeWhole(const fs::path& path, std::string_view content) {
    OpenFile file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    if (!content.empty() && std::fwrite(content.data(), content.size(), 1, file.get()) != 1) return false;
    return std::fclose(file.release()) == 0;
}

void logFailure(std::string_view name) {
    log_message("File error: " + std::string(name) + ": " + std::generic_category().message(errno));
}

}  // namespace

bool isValidFileName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameBytes || name == "." || name == "..") return false;
    const auto forbidden = [](unsigned char c) { return c < ' ' || c == 0x7f || c == '/' || c == '\\'; };
    return !name.starts_with(kPartialPrefix) && std::none_of(name.begin(), name.end(), forbidden);
}

Files::Files(DirectoryPaths paths) : paths_(std::move(paths)) {
    prepare(paths_.documents);
    prepare(paths_.temporary);
}

std::optional<fs::path> Files::pathOf(Directory directory, std::string_view name) const {
    const bool valid = directory == Directory::Bundle ? isValidBundlePath(name) : isValidFileName(name);
    if (!valid || root(directory).empty()) return std::nullopt;
    return root(directory) / name;
}

bool Files::exists(Directory directory, std::string_view name) const {
    const auto path = pathOf(directory, name);
    std::error_code ignored;
    return path && fs::is_regular_file(*path, ignored);
}

std::optional<std::string> Files::read(Directory directory, std::string_view name) const {
    const auto path = pathOf(directory, name);
    if (!path || !allowed(FileOperation::Read, name)) return std::nullopt;
    std::error_code error;
    const auto size = fs::file_size(*path, error);
    const OpenFile file(error ? nullptr : std::fopen(path->c_str(), "rb"));
    if (!file) return std::nullopt;
    std::string content(size, '\0');
    if (std::fread(content.data(), 1, size, file.get()) != size) return std::nullopt;
    return content;
}

bool Files::write(Directory directory, std::string_view name, std::string_view content) {
    const auto path = writablePath(directory, name);
    if (!path) return false;
    const fs::path partial = root(directory) / (std::string(kPartialPrefix) + std::to_string(getpid()));
    const bool replaced = allowed(FileOperation::Write, name) && writeWhole(partial, content) &&
                          allowed(FileOperation::Rename, name) &&
                          std::rename(partial.c_str(), path->c_str()) == 0;
    if (!replaced) {
        logFailure(name);
        unlink(partial.c_str());
    }
    return replaced;
}

bool Files::copy(Directory from, std::string_view source, Directory to, std::string_view target) {
    const auto content = read(from, source);
    return content && write(to, target, *content);
}

bool Files::remove(Directory directory, std::string_view name) {
    const auto path = writablePath(directory, name);
    if (!path) return false;
    const bool gone = allowed(FileOperation::Remove, name) && (unlink(path->c_str()) == 0 || errno == ENOENT);
    if (!gone) logFailure(name);
    return gone;
}

std::vector<std::string> Files::list(Directory directory, std::string_view folder) const {
    const auto path = folder.empty() ? root(directory) : pathOf(directory, folder);
    if (!path || !allowed(FileOperation::List, folder)) return {};
    std::vector<std::string> names = fileNamesIn(*path);
    std::erase_if(names, [](const std::string& name) { return !isValidFileName(name); });
    std::sort(names.begin(), names.end());
    return names;
}

const fs::path& Files::root(Directory directory) const {
    if (directory == Directory::Bundle) return paths_.bundle;
    return directory == Directory::Documents ? paths_.documents : paths_.temporary;
}

std::optional<fs::path> Files::writablePath(Directory directory, std::string_view name) const {
    auto path = directory == Directory::Bundle ? std::nullopt : pathOf(directory, name);
    if (!path) log_message("File error: refused to change \"" + std::string(name) + "\"");
    return path;
}

bool Files::allowed(FileOperation operation, std::string_view name) const {
    if (!gate_ || gate_(operation, name)) return true;
    errno = EIO;
    return false;
}

}  // namespace moon
