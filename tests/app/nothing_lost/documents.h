#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "platform/files.h"

namespace moon::test {

/// Texts by file name.
using Documents = std::map<std::string, std::string>;

/// What a next start would find in the folder. Reading it changes nothing there.
inline Documents documentsIn(const std::filesystem::path& folder) {
    const Files files({.bundle = folder});
    Documents documents;
    for (const std::string& name : files.list(Directory::Bundle)) {
        documents[name] = files.read(Directory::Bundle, name).value_or("");
    }
    return documents;
}

}  // namespace moon::test
