#pragma once

#include <filesystem>
#include <string>

#include "platform/scene/geometry.h"

namespace moon {

struct Platform;

struct WindowOptions {
    std::string title;
    /// In the desktop's units. With zero the window is a portrait one that fits the screen.
    int width = 0;
    int height = 0;
    std::filesystem::path icon;

    /// The orientation that a window of this shape starts in.
    Orientation orientation() const { return orientationOf(width, height); }
};

/// Shows the platform's scene in a window and runs the event loop. Returns, after sending
/// `SystemEvent::Exit`, when the window is closed, the app asks to exit, or the process receives
/// SIGTERM or SIGINT. A `QApplication` must exist.
void runInWindow(Platform& platform, const WindowOptions& options);

/// Shows why the app cannot start in a message window, and returns once the window is closed or the
/// process receives SIGTERM or SIGINT. A launch from a desktop menu has no terminal that would show the
/// reason. A `QApplication` must exist.
void showRefusal(const std::string& title, const std::string& reason);

/// Writes what a window would show, for a platform that has none. The file's extension names the format.
[[nodiscard]] bool saveScreenshot(Platform& platform, const std::filesystem::path& file);

}  // namespace moon
