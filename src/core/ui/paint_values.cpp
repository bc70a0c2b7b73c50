/*
 * Converts script values to colours and gradients, and recognises picture links by their text.
 * Missing parts get defaults, and only a missing first colour component leaves no result.
 */
#include "core/ui/paint_values.h"

#include <algorithm>

#include "script/value.h"

namespace moon {
namespace {

std::optional<double> component(const Value& value) {
    const auto number = value.toNumber();
    if (!number) return std::nullopt;
    // Numbers are held to 0 through 1: 1.5 becomes 1 and -0.2 becomes 0.
    return *number > 0 ? std::min(*number, 1.0) : 0;
}

Direction toDirection(const Value& name) {
    if (name == "up") return Direction::Up;
    if (name == "left") return Direction::Left;
    if (name == "right") return Direction::Right;
    return Direction::Down;
}

}  // namespace

std::optional<Color> toColor(const Value& list) {
    const auto first = component(list[1]);
    const auto second = component(list[2]);
    const auto third = component(list[3]);
    if (!first) return std::nullopt;
    // Fewer than three numbers mean grey and opacity: {0.5} is opaque grey, {0.5, 0.2} the same
    // grey at 0.2.
    if (!second || !third) return Color::grey(*first, second.value_or(1));
    return Color{*first, *second, *third, component(list[4]).value_or(1)};
}

std::optional<Gradient> toGradient(const Value& record) {
    const auto from = toColor(record["color1"]);
    if (!from) return std::nullopt;
    return Gradient{*from, toColor(record["color2"]).value_or(*from), toDirection(record["direction"])};
}

bool isImageLink(std::string_view text) {
    // The search starts at the second character, so a bare "jpg" fails while "a.jpg?x" passes.
    // Capitals do not match.
    return text.find("jpg", 1) != std::string_view::npos || text.find("png", 1) != std::string_view::npos;
}

}  // namespace moon
