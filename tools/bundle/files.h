#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class QJsonDocument;

// Whole-file access for the steps. Every failure is a BuildError that names the file.
namespace moon::bundle {

std::string readFile(const std::filesystem::path& file);
QJsonDocument readJson(const std::filesystem::path& file);

/// Creates the folders on the way.
void writeFile(const std::filesystem::path& file, std::string_view bytes);

/// The files in and below `folder` with an extension such as ".svg", sorted by path.
std::vector<std::filesystem::path> filesBelow(const std::filesystem::path& folder,
                                              std::string_view extension);

}  // namespace moon::bundle
