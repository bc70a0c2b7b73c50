#pragma once

#include <memory>

#include "economy/ad_network.h"
#include "platform/scene/group.h"
#include "platform/timers.h"

namespace moon {

struct Main;

/// A rewarded video takes the page away, so both callbacks show a page again.
struct AdRequest {
    AdType adType = AdType::RewardedVideo;
    /// Runs a second after the ad was shown.
    Callback onSuccess;
    /// Runs when no ad loads, or the reader cancels the wait.
    Callback onFail;
};

/// The one road to the advertising service, and the cool-downs between ads. Scripts reach it as
/// `showAd`, and the service itself as `ads`.
class Ads {
public:
    explicit Ads(Main& m);

    /// Shows an ad and starts the countdown to the next interstitial again.
    void simpleShowAd(AdRequest request);
    /// A rewarded video for an offer that the reader has just accepted. It starts once the screen has
    /// had time to clear, and neither callback runs after the book has been left. It is a step of a
    /// page change, which stays under way until a callback has run.
    void showAcceptedAd(Callback onSuccess, Callback onFail);
    /// Waits for an ad with the back key silenced, and shows it.
    void loadAndShowAd(AdRequest request);

    /// Counts a page, for editions that pace ads. True when that started an interstitial.
    bool isntItTimeToShowAd();
    /// True, at most once in three minutes, when the reader may watch an ad for a bookmark.
    bool timeToFreeShowAD();
    /// What is left of the cool-down that `timeToFreeShowAD` keeps.
    Seconds waitForFreeAD() const;
    /// An author's ad for more blank pages.
    void buyBlankPages();

    /// Never null.
    std::unique_ptr<AdNetwork> adNetwork = std::make_unique<InertAdNetwork>();

private:
    struct Wait;

    void defineScriptEntries();
    void poll(Wait& wait);
    enum class KeyAfterwards { Unblocked, StaysBlocked };
    void endWait(Wait& wait, KeyAfterwards key = KeyAfterwards::Unblocked);
    void adWaitScreen(Callback onCancel);
    void removeAdWaitScreen() { waitScreen_.remove(); }
    void preloadInterstitial();
    Seconds sinceLastAd() const;

    Main& m;
    Group waitScreen_;
    int waits_ = 0;
    /// One clock for all paced ads. It is not stored, so a run starts with every cool-down open.
    Seconds last_time_watch_ad{0};
};

}  // namespace moon
