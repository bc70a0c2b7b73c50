/*
 * Scans the source text under src and fails for an include that points up the layers. A file's
 * first folder gives its level, and mayInclude judges each include line against the level of the
 * folder it names.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "support/project_paths.h"

namespace moon::test {
namespace {

namespace fs = std::filesystem;

// A folder that is not listed makes at() throw, so a new one under src needs a level here.
const std::map<std::string, int> kLevels = {
    {"platform", 0}, {"script", 0}, {"core", 1},    {"engine", 2},    {"presentation", 3},
    {"shell", 3},    {"online", 3}, {"economy", 3}, {"authoring", 3}, {"app", 4},
};

bool mayInclude(const std::string& folder, const std::string& header) {
    // The library rules must stand before the general '<' rule, which lets through whatever is
    // left.
    if (header.starts_with("<Q") || header.starts_with("<SDL"))
        return folder == "platform" || folder == "app";
    if (header.starts_with("<lua") || header.starts_with("<lauxlib")) return folder == "script";
    if (header.starts_with('<')) return true;
    // The header still has its opening quote: in "core/profile.h" the slash is at 5, so four
    // characters from 1 give core.
    const std::string other = header.substr(1, header.find('/') - 1);
    const int level = kLevels.at(folder);
    // Folders of one level may include each other, except at level 0, where platform and script
    // stay apart.
    return other == folder || kLevels.at(other) < level || (kLevels.at(other) == level && level > 0);
}

TEST(Layering, IncludesPointDown) {
    constexpr std::string_view kInclude = "#include ";
    const fs::path sources = sourceDir() / "src";
    for (const auto& entry : fs::recursive_directory_iterator(sources)) {
        if (entry.path().extension() != ".h" && entry.path().extension() != ".cpp") continue;
        const fs::path file = entry.path().lexically_relative(sources);
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            if (!line.starts_with(kInclude)) continue;
            EXPECT_TRUE(mayInclude(*file.begin(), line.substr(kInclude.size()))) << file << ": " << line;
        }
    }
}

}  // namespace
}  // namespace moon::test
