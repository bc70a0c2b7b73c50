#pragma once

#include "online/server/account_requests.h"
#include "online/server/book_requests.h"
#include "online/server/list_requests.h"
#include "online/server/reader_requests.h"
#include "online/server/script_requests.h"
#include "online/server/transport.h"

namespace moon {

/// Every request to the maker's server; docs/server-protocol.md gives their form. Operations return at
/// once and answer through their callback, which an overtaken request may never call (see `Newest`).
class ServerClient {
public:
    explicit ServerClient(Main& m);
    ServerClient(const ServerClient&) = delete;
    ServerClient& operator=(const ServerClient&) = delete;

    /// Set by every give-up but a silent one, and cleared by the next answer.
    bool serverNotAvailable = false;

    Transport transport;
    ListRequests lists;
    BookRequests books;
    ReaderRequests readers;
    AccountRequests accounts;
    ScriptRequests scripts;
};

}  // namespace moon
