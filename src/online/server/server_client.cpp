/*
 * Hands one shared Transport to each group of requests; on a simulator it also asks for the best
 * list after a second.
 */
#include "online/server/server_client.h"

#include "core/main.h"
#include "platform/system.h"

namespace moon {

ServerClient::ServerClient(Main& m)
    : transport(m),
      lists(m, transport),
      books(m, transport),
      readers(m, transport),
      accounts(m, transport),
      scripts(m, transport) {
    if (m.system.info().simulator) m.timers.after(1000ms, [this] { lists.loadBestBooksJson(); });
}

}  // namespace moon
