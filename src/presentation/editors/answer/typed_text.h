#pragma once

#include <string>
#include <string_view>
#include <vector>

// The rules for what is typed into an answer's box.
namespace moon {

class Lua;

/// False for a word of `opTable` whose list cannot be read. Only the first list of a text is tested.
bool passesLiveCheck(Lua& lua, std::string_view text);

/// What a save applies, one after another; never empty. A ";" at the end of a line separates two texts.
std::vector<std::string> textsToApply(std::string_view typed);

/// A picture's address on the web, or the empty text that removes the picture.
bool isBookPictureLink(std::string_view text);

}  // namespace moon
