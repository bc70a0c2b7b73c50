/*
 * Probes up to three addresses, 750 ms apart, and turns the outcome into the online flag, a notice
 * on a change and a variable of the open book. An answer resets the failure count, and that also
 * stops the chain of timers.
 */
#include "online/server/connectivity.h"

#include "core/core.h"
#include "core/main.h"
#include "economy/notices.h"
#include "engine/open_book.h"
#include "engine/variables.h"
#include "online/server/server_client.h"

namespace moon {
namespace {

constexpr std::size_t kLastProbe = 2;
constexpr Milliseconds kProbeInterval = 750ms;

}  // namespace

void Connectivity::checkInternet() {
    attempts_ = 0;
    probe(0);
}

void Connectivity::probe(std::size_t index) {
    const std::string url =
        index < kLastProbe ? m.settings.probeAddresses[index] : m.server.transport.pingUrl();
    m.platform.http.get(formRequest(url), {}, [this](const std::optional<HttpAnswer>& answer) {
        if (answer) return concludeOnline();
        // The count passes 2 on the third failure: 1 and 2 conclude nothing, 3 means offline.
        if (++attempts_ > kLastProbe) concludeOffline();
    });
    if (index == kLastProbe) return;
    m.timers.after(kProbeInterval, [this, index] {
        if (attempts_ > 0) probe(index + 1);
    });
}

void Connectivity::concludeOnline() {
    attempts_ = 0;
    try_to_connect_internet_ = kSeriesBeforeOffline;
    if (!std::exchange(internetAvailable, true)) {
        m.notices.animate_new_announce(m.Rus("Подключение к Интернету установлено"));
    }
    tellOpenBook();
    // A mark or a comment that a kill or a lost connection cut off gets its chance.
    m.server.readers.sendWaiting();
}

void Connectivity::concludeOffline() {
    attempts_ = 0;
    if (m.edition.SINGLE_BOOK_MODE) {
        // From 2, the first failed series leaves 1 and the flag as it was; the second reaches 0
        // and clears it. One answer in between restores the 2.
        if (--try_to_connect_internet_ <= 0) internetAvailable = false;
        return;
    }
    if (std::exchange(internetAvailable, false))
        m.notices.animate_new_announce(m.Rus("Нет подключения к Интернету!"));
    tellOpenBook();
}

void Connectivity::tellOpenBook() {
    if (m.book.isOpen()) m.variables.setGlobal(sysvar::networkConnection, internetAvailable ? 1 : 0);
}

}  // namespace moon
