#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/timers.h"

namespace moon {

/// What the app runs on. Tests replace it to reach the branches of other platforms.
struct SystemInfo {
    /// "linux", "macos", "win32", "android" or "ios".
    std::string platformName = "linux";
    std::string osVersion = "12";
    /// A lower-case language code without a region.
    std::string preferredLanguage = "ru";
    /// Whether this is a development run and not a user's device.
    bool simulator = false;
};

/// The defaults touch nothing outside the process.
struct SystemOptions {
    SystemInfo info;
    std::function<bool(const std::string& url)> openUrl;
    Callback keepAwake;
    Callback requestExit;

    /// This machine, with its browser and its screen saver; an exit ends the event loop.
    static SystemOptions ofThisMachine();
};

enum class Weekday { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// A moment as the local calendar gives it.
struct LocalTime {
    int year = 1970;
    /// 1 to 12.
    int month = 1;
    /// 1 to 31.
    int day = 1;
    /// 1 to 366.
    int dayOfYear = 1;
    Weekday weekday = Weekday::Thursday;
    int hour = 0;
    int minute = 0;
    int second = 0;

    /// "Jan" to "Dec".
    std::string_view monthAbbreviation() const;
};

/// A moment that the calendar cannot hold gives the default value.
LocalTime toLocalTime(Seconds sinceEpoch);

/// Bytes from the system's random source, which nothing can reseed.
std::vector<unsigned char> systemRandomBytes(std::size_t count);

/// The small services of the operating system.
class System {
public:
    System(const Clock& clock, SystemOptions options) : clock_(clock), options_(std::move(options)) {}

    const SystemInfo& info() const { return options_.info; }
    LocalTime localTime() const { return toLocalTime(clock_.sinceEpoch()); }

    void copyToClipboard(std::string_view text);
    /// Empty when the clipboard holds no text.
    std::string clipboardText() const;

    /// Links come from strangers' books, so only web and mail addresses can be opened.
    bool canOpenUrl(std::string_view url) const;
    bool openUrl(std::string_view url);

    /// Keeps the screen from dimming or locking for the rest of the run.
    void keepAwake();

    /// Asks for the app to end once the current event has been handled.
    void requestExit();
    bool exitRequested() const { return exitRequested_; }

private:
    const Clock& clock_;
    SystemOptions options_;
    bool exitRequested_ = false;
};

}  // namespace moon
