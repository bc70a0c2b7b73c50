/*
 * Makes a uniquely named directory with mkdtemp and removes it on destruction.
 */
#include "support/temp_dir.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace moon::test {

TempDir::TempDir() {
    std::string name = std::filesystem::temp_directory_path() / "moon-scrolls-XXXXXX";
    if (mkdtemp(name.data()) == nullptr) throw std::system_error(errno, std::generic_category(), name);
    path_ = name;
}

TempDir::~TempDir() {
    // A failed removal is swallowed, since a destructor must not throw.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace moon::test
