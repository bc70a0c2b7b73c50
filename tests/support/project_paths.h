#pragma once

#include <filesystem>

namespace moon::test {

/// The root of the checkout.
std::filesystem::path sourceDir();

/// The build folder, which holds the executables and the bundle.
std::filesystem::path binaryDir();

}  // namespace moon::test
