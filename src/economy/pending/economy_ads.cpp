// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "economy/ads.h"

namespace moon {

// Grants a free ad at any time with zero wait, while showing ads and buying blank pages do
// nothing.
Ads::Ads(Main& m) : m(m) {}
void Ads::simpleShowAd(AdRequest request) {}
bool Ads::timeToFreeShowAD() {
    return true;
}
Seconds Ads::waitForFreeAD() const {
    return 0s;
}
void Ads::buyBlankPages() {}

}  // namespace moon
