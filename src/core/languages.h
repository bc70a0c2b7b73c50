#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace moon {

struct SystemInfo;

struct Language {
    std::string_view code;
    /// Shown as it is, whatever the interface language.
    std::string_view name;
};

/// The interface languages, in the order of their menu.
inline constexpr Language languages[] = {
    {"ru", "Русский"}, {"en", "English"},  {"de", "Deutsch"},    {"fr", "Français"},
    {"es", "Español"}, {"it", "Italiano"}, {"ko", "韩国的语言"}, {"pt", "português"},
    {"zh", "汉语"},    {"ja", "日本語"},   {"tr", "Türk"},       {"hi", "हिन्दी"},
};

/// The languages of the server's catalogue, in the order of their menu.
inline constexpr Language serverLanguages[] = {
    {"ru", "Русский"}, {"uk", "Українська"}, {"en", "English"},    {"de", "Deutsch"}, {"fr", "Français"},
    {"es", "Español"}, {"it", "Italiano"},   {"ko", "韩国的语言"}, {"zh", "汉语"},
};

/// The interface language at start: Russian in the simulator, else the profile's, else the nearest
/// to the device's.
std::string chooseLanguage(const SystemInfo& system, const std::optional<std::string>& profileLanguage);

}  // namespace moon
