// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "shell/support/network_diagnosis.h"

namespace moon {

NetworkDiagnosis::NetworkDiagnosis(Main& m) : m(m) {}
void NetworkDiagnosis::networkDiagWindow() {}

}  // namespace moon
