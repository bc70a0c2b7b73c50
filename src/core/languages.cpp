/*
 * Picks the interface language by a fixed priority, without checking the profile's choice against
 * the table.
 */
#include "core/languages.h"

#include <algorithm>

#include "platform/system.h"

namespace moon {

std::string chooseLanguage(const SystemInfo& system, const std::optional<std::string>& profileLanguage) {
    constexpr std::string_view kServedInRussian[] = {"ru", "uk", "be", "kk"};
    if (system.simulator) return "ru";
    if (profileLanguage) return *profileLanguage;

    const std::string& device = system.preferredLanguage;
    // Device codes must match exactly: "kk" gives "ru", "de" stays, and "pl" falls back to "en".
    if (std::ranges::count(kServedInRussian, device) > 0) return "ru";
    return std::ranges::count(languages, device, &Language::code) > 0 ? device : "en";
}

}  // namespace moon
