#pragma once

#include <filesystem>

namespace moon {
class Translator;
}

namespace moon::workbench {

/// Registers every literal that the C++ file gives to `Rus`. A file that is missing is skipped.
void searchForRus(const std::filesystem::path& file, Translator& Rus);

/// The same for all sources in and below the folder, in order of their paths. False when the folder
/// cannot be read.
[[nodiscard]] bool searchAllSourcesForRus(const std::filesystem::path& folder, Translator& Rus);

}  // namespace moon::workbench
