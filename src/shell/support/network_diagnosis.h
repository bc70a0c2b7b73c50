#pragma once

namespace moon {

struct Main;

/// The window that probes the network and the server and gives a verdict.
class NetworkDiagnosis {
public:
    explicit NetworkDiagnosis(Main& m);

    void networkDiagWindow();

private:
    Main& m;
};

}  // namespace moon
