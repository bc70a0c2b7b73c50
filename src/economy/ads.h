#pragma once

#include "platform/timers.h"

namespace moon {

struct Main;

enum class AdType { RewardedVideo, Interstitial };

struct AdRequest {
    AdType adType = AdType::RewardedVideo;
    Callback onSuccess;
    Callback onFail;
};

/// The one road to the advertising service.
class Ads {
public:
    explicit Ads(Main& m);

    void simpleShowAd(AdRequest request);
    bool timeToFreeShowAD();
    /// What is left of the cool-down that `timeToFreeShowAD` keeps.
    Seconds waitForFreeAD() const;
    void buyBlankPages();

private:
    Main& m;
};

}  // namespace moon
