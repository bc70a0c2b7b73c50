#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "bundle/step.h"

namespace moon::bundle {

struct Translation {
    std::string key;
    std::string ru;
    std::string en;
    std::filesystem::path file;
};

/// Every entry of every JSON file in content/translations, ordered by file.
std::vector<Translation> readTranslations(const std::filesystem::path& content);

/// Merges those files into vault/language_v3_data. Of entries that share a key, the first counts.
void buildTranslations(const Folders& folders);

}  // namespace moon::bundle
