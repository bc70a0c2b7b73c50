#pragma once

#include <filesystem>
#include <vector>

#include "core/settings.h"
#include "support/http/test_server.h"
#include "support/server/library.h"

namespace moon::test {

struct StandInOptions {
    /// Keeps the library, and holds the folders "helpModules" and "content", whose files are served
    /// under those paths. With an empty path nothing is kept.
    std::filesystem::path dataDir;
    /// Folders laid out like the bundle's vault, whose books the server starts with.
    std::vector<std::filesystem::path> bookFolders;
    TestServerOptions http;

    /// With the shipped books and the guide book of a build.
    static StandInOptions withBooksOf(const std::filesystem::path& buildDir);
};

/// Stands in for the maker's server, the translation service and the code runner; see
/// docs/server-protocol.md. A development aid, not meant for a public network.
///
/// Faults are injected by a part of the path: `server.inject(Fault::Drop, "try_login")`.
class StandInServer : public TestServer {
public:
    explicit StandInServer(const StandInOptions& options = {});

    /// `settings` with every address that this server answers pointing at it.
    Settings settings(Settings settings = {}) const;

    /// For a test to fill beforehand and to look into afterwards.
    stand_in::Library library;

private:
    void routeOperations(const std::string& base);
    void routeFolder(const std::string& prefix, const std::filesystem::path& folder);
};

}  // namespace moon::test
