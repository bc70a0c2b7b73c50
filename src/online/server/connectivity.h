#pragma once

namespace moon {

struct Main;

/// Finds out whether the device is online.
class Connectivity {
public:
    explicit Connectivity(Main& m);

    void checkInternet();

    bool internetAvailable = false;

private:
    Main& m;
};

}  // namespace moon
