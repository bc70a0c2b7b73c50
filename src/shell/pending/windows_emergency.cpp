// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "shell/support/emergency_help.h"

namespace moon {

EmergencyHelp::EmergencyHelp(Main& m) : m(m) {}
void EmergencyHelp::emergencyDialog() {}

}  // namespace moon
