// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "economy/analytics.h"

namespace moon {

// Accepts an event's name and fields and drops them; only the reference to Main is kept.
Analytics::Analytics(Main& m) : m(m) {}
void Analytics::logEvent(const std::string& name, const std::map<std::string, std::string>& fields) {}

}  // namespace moon
