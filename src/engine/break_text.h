#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/scene/group.h"
#include "platform/scene/text.h"

namespace moon {

struct ScreenMetrics;

/// How many bytes go into the first half of a text: up to the first line break past its middle, else
/// the first white space, else the middle character. Neither half is empty; nothing when the text is
/// one character.
std::optional<std::size_t> breakPoint(std::string_view text);

/// Halves every piece that is taller than two screens, until none is. The new pieces go into
/// `parent` and take the old one's place in the list.
void breakText(std::vector<Text>& pieces, double width, const Group& parent, const ScreenMetrics& metrics);

}  // namespace moon
