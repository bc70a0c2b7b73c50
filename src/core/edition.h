#pragma once

#include <optional>
#include <string_view>

#include "core/book_id.h"

namespace moon {

/// What the app says about itself to the system.
namespace application {
inline constexpr int fps = 60;
inline constexpr std::string_view displayName = "Стеклянный Маяк";
inline constexpr std::string_view version = "5.0.4";
inline constexpr std::string_view package = "com.glass.beacon.outcast.zorner";
inline constexpr std::string_view mode = "release";
inline constexpr std::string_view build = "2025.3721";
}  // namespace application

/// Sent with every request, shown in the version label and compared before shipped content is copied.
inline constexpr int CURRENT_VERSION = 504;

inline constexpr double MIN_PLATFORM_VERSION = 5.1;

/// A book needs more reachable pages than these to be tested and to be published.
inline constexpr int MIN_TEST = 10;
inline constexpr int MIN_PUBLISH = 20;

/// The switches that tell one build of the app from another. They never change during a run.
struct Edition {
    static constexpr BookId kGlassBeacon = 1001;

    static Edition singleBook(BookId book = kGlassBeacon);
    static Edition multiBook() { return {}; }

    /// This edition with the switches that the operating system decides.
    Edition on(std::string_view platformName, std::string_view platformVersion) const;

    /// Android devices below `MIN_PLATFORM_VERSION` do not download in the background.
    bool isOldAndroid() const { return PLATFORM_VERSION && *PLATFORM_VERSION < MIN_PLATFORM_VERSION; }

    bool SINGLE_BOOK_MODE = false;
    std::optional<BookId> SINGLE_BOOK_NUMBER;
    bool NO_AD_NETWORK = true;
    /// Start-up forgets the stored open book.
    bool EVACUATION = false;

    bool WINDOWS_BUILD = false;
    /// Set on Android only: 7.1 for "7.1.2".
    std::optional<double> PLATFORM_VERSION;
};

}  // namespace moon
