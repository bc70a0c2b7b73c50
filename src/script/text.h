#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace moon {

/// The pieces between separators. The separator is a Lua pattern, so a dot is written "%.". A
/// separator at the very start or end gives no empty piece; two in a row give one between them.
/// A separator that is malformed or matches the empty text separates nothing.
std::vector<std::string> split(std::string_view text, std::string_view separator);

/// Empty, or nothing but blanks, tabs and line breaks.
bool isBlank(std::string_view text);

struct Replaced {
    std::string text;
    int count = 0;
};

/// Replaces every occurrence, left to right, taking both texts literally. An empty search text
/// occurs nowhere.
Replaced krumoReplace(std::string_view text, std::string_view search, std::string_view replacement);

}  // namespace moon
