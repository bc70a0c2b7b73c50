/*
 * Returns two folders fixed at compile time by preprocessor macros.
 */
#include "support/project_paths.h"

namespace moon::test {

std::filesystem::path sourceDir() {
    return MOON_SOURCE_DIR;
}

std::filesystem::path binaryDir() {
    return MOON_BINARY_DIR;
}

}  // namespace moon::test
