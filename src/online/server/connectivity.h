#pragma once

#include <cstddef>

namespace moon {

struct Main;

/// Finds out whether the device is online. One answer to any probe means online; offline takes three
/// failed probes in a row, and in the single-book edition two such series.
class Connectivity {
public:
    explicit Connectivity(Main& m) : m(m) {}

    /// Starts a series of probes: two public sites, then the server's ping page.
    void checkInternet();

    /// False until a probe has been answered.
    bool internetAvailable = false;

private:
    static constexpr int kSeriesBeforeOffline = 2;

    void probe(std::size_t index);
    void concludeOnline();
    void concludeOffline();
    void tellOpenBook();

    Main& m;
    /// Failed probes. Series may overlap, and then share the count.
    std::size_t attempts_ = 0;
    int try_to_connect_internet_ = kSeriesBeforeOffline;
};

}  // namespace moon
