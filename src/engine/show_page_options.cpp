/*
 * Turns arrival names into `Arrival` values by exact comparison, so "Card" with a capital gives
 * `None`, as an empty name does.
 */
#include "engine/show_page_options.h"

#include <utility>

namespace moon {

Arrival toArrival(std::string_view name) {
    constexpr std::pair<std::string_view, Arrival> kNames[] = {
        {"default", Arrival::Standard}, {"instant", Arrival::Instant}, {"appear", Arrival::Appear},
        {"rect", Arrival::Rect},        {"card", Arrival::Card},
    };
    for (const auto& [known, kind] : kNames) {
        if (known == name) return kind;
    }
    return Arrival::None;
}

}  // namespace moon
