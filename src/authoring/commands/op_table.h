#pragma once

#include <string_view>

namespace moon {

/// The command words whose bracketed list is checked while the author types it.
// clang-format off
inline constexpr std::string_view opTable[] = {
    "update", "goto", "#+", "#", "init sound", "widget init", "widget show", "room", "run",
    "image", "bg_image", "icon",
    "var concat", "var pointer get", "var pointer put",
    "var equal", "var str equal", "var not", "var str not", "var need", "var more", "var no more", "var less",
    "var mult", "var div", "var add", "var str add", "var sub",
    "var showtime", "var show", "var max", "var min",
    "var set from", "var set", "var str set", "var str copy",
    "var random from weight", "var random from", "var random",
    "contentList", "text color", "bg color", "shadow color",
};
// clang-format on

}  // namespace moon
