#pragma once

namespace moon {

struct Main;

/// The window that fetches a signed help module and runs it.
class EmergencyHelp {
public:
    explicit EmergencyHelp(Main& m);

    void emergencyDialog();

private:
    Main& m;
};

}  // namespace moon
