#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace moon::bundle {

/// What a step reads and where it writes.
struct Folders {
    std::filesystem::path content;
    std::filesystem::path bundle;
};

/// How a step fails: the builder prints the message and the build stops.
class BuildError : public std::runtime_error {
public:
    BuildError(const std::filesystem::path& file, const std::string& problem)
        : std::runtime_error(file.string() + ": " + problem) {}
};

}  // namespace moon::bundle
