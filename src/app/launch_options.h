#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/book_id.h"

namespace moon {

/// What the command line asks for. An empty path and a size of zero stand for the defaults.
struct LaunchOptions {
    std::filesystem::path dataDir;
    std::filesystem::path bundleDir;
    std::filesystem::path settingsFile;
    int width = 0;
    int height = 0;
    bool simulator = false;
    std::optional<BookId> openBook;
};

/// The app is not to start: it prints the text and exits with the status.
struct EarlyExit {
    int status = 0;
    std::string text;
    /// The reason lies in the machine rather than in the command line, so a window shows it too.
    bool shownInWindow = false;

    static EarlyExit refusal(std::string reason) { return {2, std::move(reason)}; }
    static EarlyExit refusalShownInWindow(std::string reason) { return {2, std::move(reason), true}; }
};

/// The arguments begin with the program's name. A `QCoreApplication` must exist.
std::variant<LaunchOptions, EarlyExit> parseLaunchOptions(const std::vector<std::string>& arguments);

}  // namespace moon
