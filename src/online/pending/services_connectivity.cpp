// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "online/server/connectivity.h"

namespace moon {

Connectivity::Connectivity(Main& m) : m(m) {}
void Connectivity::checkInternet() {}

}  // namespace moon
