#include "platform/files.h"

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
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

/// The file that this process writes before it renames it over the target. The one thread writes one
/// file at a time, so one name per process will do.
fs::path scratchFileIn(const fs::path& directory) {
    return directory / (std::string(kPartialPrefix) + std::to_string(getpid()));
}

/// Whether a scratch file may still be in the hands of another copy of the app on the same folder.
bool isWrittenByAnotherProcess(std::string_view name) {
    const std::string_view digits = name.substr(kPartialPrefix.size());
    pid_t writer = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), writer);
    if (error != std::errc() || end != digits.data() + digits.size() || writer <= 0) return false;
    return writer != getpid() && (kill(writer, 0) == 0 || errno == EPERM);
}

void prepare(const fs::path& directory) {
    if (directory.empty()) return;
    std::error_code ignored;
    fs::create_directories(directory, ignored);
    for (const std::string& name : fileNamesIn(directory)) {
        if (name.starts_with(kPartialPrefix) && !isWrittenByAnotherProcess(name)) {
            fs::remove(directory / name, ignored);
        }
    }
}

/// Makes the scratch file anew. It is never a link nor a file that was there before: such a thing
/// under this process's name is a leftover or was planted, and goes first.
int createScratch(const fs::path& path) {
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    constexpr mode_t kMode = 0666;  // narrowed by the umask, as for any new file
    const int file = open(path.c_str(), kFlags, kMode);
    if (file >= 0 || errno != EEXIST || unlink(path.c_str()) != 0) return file;
    return open(path.c_str(), kFlags, kMode);
}

bool writeAll(int file, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(file, content.data(), content.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// No fsync: it triples the cost of a page turn's saves on a fast disk, and stalls frames on a slow one.
// The rename is safe against a dying process; a file emptied by a power cut has its backup twin.
bool writeWhole(const fs::path& path, std::string_view content) {
    const int file = createScratch(path);
    if (file < 0) return false;
    const bool written = writeAll(file, content);
    const int cause = errno;
    const bool closed = close(file) == 0;
    if (!written) errno = cause;
    return written && closed;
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

std::optional<std::uintmax_t> Files::size(Directory directory, std::string_view name) const {
    if (!exists(directory, name)) return std::nullopt;
    std::error_code error;
    const std::uintmax_t bytes = fs::file_size(*pathOf(directory, name), error);
    return error ? std::nullopt : std::optional(bytes);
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
    const fs::path partial = scratchFileIn(root(directory));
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
