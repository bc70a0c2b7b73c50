#pragma once

#include <filesystem>
#include <string>

// Books name their pictures and sounds by web links, and the app keeps each under a file name made
// from its link. The bundle ships those files ready-made, so the links are never fetched.
namespace moon::bundle {

/// "bell.txt" is linked as ".../sounds/bell.wav", and "sea.jpg.svg" as ".../books/ID/sea.jpg".
std::string soundLink(const std::filesystem::path& recipe);
std::string pictureLink(const std::string& bookId, const std::filesystem::path& svg);

/// The name in super_vault of a link's file.
std::string shippedName(std::string link);

}  // namespace moon::bundle
