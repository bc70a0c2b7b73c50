#pragma once

#include "support/app/test_app.h"
#include "support/project_paths.h"
#include "support/server/stand_in_server.h"

namespace moon::test {

/// The stand-in with the shipped books and the guide book. A plain `StandInServer` starts empty.
class ShippedServer : public StandInServer {
public:
    ShippedServer() : StandInServer(StandInOptions::withBooksOf(binaryDir())) {}
};

/// `TestApp app(connectedTo(server, library()));`
inline AppSetup connectedTo(const StandInServer& server, AppSetup setup) {
    setup.settings = server.settings(std::move(setup.settings));
    return setup;
}

}  // namespace moon::test
