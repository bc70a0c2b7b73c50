#pragma once

#include <optional>
#include <string_view>

#include "platform/scene/fill.h"

// Colours, gradients and pictures as books write them.
namespace moon {

class Value;

/// From [r, g, b, a] or [grey, a], where `a` may be left out. Components are held within 0 to 1.
std::optional<Color> toColor(const Value& list);

/// From a record with `color1`, and optionally `color2` and a `direction`: "down", "up", "left", "right".
std::optional<Gradient> toGradient(const Value& record);

/// Whether "jpg" or "png" occurs after at least one other character.
bool isImageLink(std::string_view text);

}  // namespace moon
