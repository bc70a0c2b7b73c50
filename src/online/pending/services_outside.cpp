// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "online/server/outside_services.h"

namespace moon {

// Keeps the reference to Main; a translation request returns at once and leaves its completion
// uncalled.
OutsideServices::OutsideServices(Main& m) : m(m) {}
void OutsideServices::translateViaYandex(const std::string& text, TranslationService::Completion done,
                                         const std::string& language) {}

}  // namespace moon
