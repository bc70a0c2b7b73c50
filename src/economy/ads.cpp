/*
 * Carries an ad request from its start to one of its callbacks. `loadAndShowAd` blocks the back
 * key, counts the request and starts a timer, whose ticks in `poll` show the ad, ask for a load or
 * give up. Showing, giving up and cancelling all pass through `endWait`, which undoes what the
 * start set up. The paced entry points share `last_time_watch_ad`, so an ad from one of them also
 * holds back the cool-downs of the others. `buyBlankPages` calls the network directly and has no
 * wait.
 */
#include "economy/ads.h"

#include <algorithm>

#include "core/core.h"
#include "core/main.h"
#include "economy/analytics.h"
#include "economy/levels.h"
#include "economy/notices.h"
#include "engine/open_book.h"
#include "engine/pipeline.h"
#include "engine/sandbox/sandbox.h"
#include "engine/variables.h"

namespace moon {
namespace {

constexpr Milliseconds kFirstPreloadDelay = 60s;
constexpr Milliseconds kAcceptedAdDelay = 750ms;
constexpr Milliseconds kWaitScreenDelay = 350ms;
constexpr Milliseconds kPollPeriod = 1000ms;
constexpr Milliseconds kSuccessDelay = 1000ms;
// Twenty polls may find no ad; the twenty-first gives up.
constexpr int kMaxPolls = 20;
constexpr int kWaitScreenLayer = 1;

/// A script that asks for ads in a loop must not fill the memory.
constexpr int kMaxWaitsForBook = 100;

constexpr Seconds kFreeAdCoolDown = 180s;
constexpr Seconds kBlankPagesCoolDown = 90s;
constexpr int kPreloadPagesAhead = 10;
constexpr int kBlankPagesAllowance = 999;
constexpr int kBlankPagesPerAd = 20;

// Any value other than the text "interstitial" means a rewarded video.
AdType toAdType(const Value& name) {
    return name == Value("interstitial") ? AdType::Interstitial : AdType::RewardedVideo;
}

// A script may set the flag as a boolean, a text or a number. Other values, such as "yes", leave
// ads on.
bool forbidsAds(const Value& withoutAd) {
    const Value yes[] = {true, "true", "1", 1};
    return std::ranges::find(yes, withoutAd) != std::end(yes);
}

}  // namespace

/// One request, from its start until its ad shows or it is given up.
struct Ads::Wait {
    AdRequest request;
    // The timer's callback shares ownership of the wait it sits in, so `Ads` needs no list of open
    // waits.
    Timer polling;
    // Counts only the polls that found no ad.
    int polls = 0;

    bool rewarded() const { return request.adType == AdType::RewardedVideo; }
    void fail() const {
        if (request.onFail) request.onFail();
    }
};

Ads::Ads(Main& m) : m(m) {
    defineScriptEntries();
    m.timers.after(kFirstPreloadDelay, [this] { preloadInterstitial(); });
}

void Ads::defineScriptEntries() {
    Lua& lua = m.lua;
    const Value showAd = lua.function([this](const Args& args) {
        // At the limit the request is dropped, and neither of its callbacks runs.
        if (waits_ >= kMaxWaitsForBook) return;
        const auto guarded = [this](const Value& function) {
            // The guard is made now, while the script is asking; the wrapped function runs later,
            // without arguments.
            return [call = m.sandbox.guard(function)] { call({}); };
        };
        loadAndShowAd(
            {.adType = toAdType(args[0]), .onSuccess = guarded(args[1]), .onFail = guarded(args[2])});
    });
    m.sandbox.definePerRun("showAd", [showAd] { return showAd; });

    // The operation is looked up through `adNetwork` at each call, so scripts reach whichever
    // service is set at that time.
    const auto ofType = [&](auto operation) {
        return lua.function(
            [this, operation](const Args& args) { return (*adNetwork.*operation)(toAdType(args[0])); });
    };
    m.sandbox.define("ads", lua.record({{"init", lua.function([this](const Args&) { adNetwork->init(); })},
                                        {"load", ofType(&AdNetwork::load)},
                                        {"isLoaded", ofType(&AdNetwork::isLoaded)},
                                        {"show", ofType(&AdNetwork::show)}}));
}

void Ads::simpleShowAd(AdRequest request) {
    m.profile.numberOfViews.set(1);
    // Reset before the ad has loaded, so the countdown starts again even when the request fails.
    m.profile.freeViewPages.set(PAGES_FOR_AD);
    loadAndShowAd(std::move(request));
    m.analytics.logEvent("look_ad");
}

void Ads::showAcceptedAd(Callback onSuccess, Callback onFail) {
    m.pipeline.lockAuthorCabinet = true;
    // Taken now and not in the delayed step, so that a book opened in the meantime is not mistaken
    // for the one the offer was made in.
    const Owner book = m.book.lifetime();
    m.pipeline.continueChangeAfter(
        AskedBy::Reader, kAcceptedAdDelay,
        [this, book, onSuccess = std::move(onSuccess), onFail = std::move(onFail)] {
            // The page change that the ad is a part of goes on when the ad has rewarded or failed.
            const ChangeHold hold = m.pipeline.holdChange();
            simpleShowAd({.onSuccess = hold.then(unlessGone(book, onSuccess)),
                          .onFail = hold.then(unlessGone(book, onFail))});
        });
}

void Ads::loadAndShowAd(AdRequest request) {
    const auto wait = std::make_shared<Wait>(Wait{.request = std::move(request)});
    // Only a rewarded video takes the page away. An interstitial leaves it where it is.
    if (wait->rewarded()) m.pipeline.goAway(Leaving::Close2);
    // Needs exactly one `unblock` per request: `endWait` gives it, or, after an ad was shown, the
    // delayed success step in `poll`.
    m.back.block();
    m.analytics.logAdStarted();
    ++waits_;
    wait->polling = m.timers.every(kPollPeriod, [this, wait] { poll(*wait); });
    // An interstitial waits unseen, so the reader gets no button to cancel it.
    if (!wait->rewarded()) return;

    m.timers.after(kWaitScreenDelay, [this, wait] {
        adWaitScreen([this, wait] {
            // The wait ends before the callback runs, so a callback that asks for another ad
            // starts with the key free and the old screen gone.
            endWait(*wait);
            wait->fail();
        });
    });
}

// One tick of a wait. An ad that was preloaded is shown on the first tick, without asking for a
// load.
void Ads::poll(Wait& wait) {
    const AdType type = wait.request.adType;
    if (adNetwork->isLoaded(type)) {
        adNetwork->show(type);
        // Stops the timer as well, so the next tick cannot show a second ad.
        endWait(wait, KeyAfterwards::StaysBlocked);
        // The reward brings its page a moment later, and a page that the key showed first would lose it.
        m.timers.after(kSuccessDelay, [this, onSuccess = wait.request.onSuccess] {
            m.back.unblock();
            if (onSuccess) onSuccess();
        });
    } else if (wait.polls < kMaxPolls) {
        // Only the first miss asks for a load; later ones just count.
        if (wait.polls++ == 0) adNetwork->load(type);
    } else {
        endWait(wait);
        wait.fail();
        // An interstitial fails without a message, and only its `onFail` hears of it.
        if (wait.rewarded())
            m.dialogs.showError(m.Rus("Ошибка при загрузке рекламы. Проверьте интернет-соединение."));
    }
}

// Must run once per wait, because it takes one off `waits_` and, unless told otherwise, gives back
// one block of the key.
void Ads::endWait(Wait& wait, KeyAfterwards key) {
    wait.polling.cancel();
    --waits_;
    removeAdWaitScreen();
    if (key == KeyAfterwards::Unblocked) m.back.unblock();
}

void Ads::adWaitScreen(Callback onCancel) {
    // `waitScreen_` holds a single screen, so a new one replaces whatever an earlier wait had put
    // up.
    removeAdWaitScreen();
    const ScreenMetrics& screen = m.screen;
    waitScreen_ = m.zr_interface.newGroupOnLayer(kWaitScreenLayer, {.x = screen.centerX});

    // A square as long as the longer side covers the screen in either orientation.
    const double side = std::max(screen.real_sw, screen.sh);
    Rect::create(waitScreen_,
                 {.y = screen.centerY, .width = side, .height = side, .fill = kBlack, .alpha = 0.8})
        .swallowInput();
    Text::create(waitScreen_, {.text = m.Rus("Реклама загружается. Пожалуйста, подождите."),
                               .y = 0.15 * screen.sh,
                               .width = 0.8 * screen.sw,
                               .fontSize = 0.8 * screen.defaultFontSize});

    const Group cancel = Group::create(waitScreen_, {.y = 0.75 * screen.sh});
    const double width = 0.6 * screen.sw;
    const double margin = 0.02 * screen.sw;
    const Text caption = Text::create(cancel, {.text = m.Rus("Отмена"),
                                               .width = width,
                                               .anchor = anchor::kTop,
                                               .fontSize = screen.defaultFontSize,
                                               .align = Align::Center});
    // A landscape layout is narrow, and the caption must stay inside the outline.
    const double height = std::max(0.1 * screen.sw, caption.height() + 2 * margin);
    // The outline is centred on the group's origin and the caption hangs from its own top. With a
    // height of 60 and a margin of 5 the caption starts at -25, one margin below the outline's
    // edge at -30.
    caption.setY(margin - height / 2);
    // The outline is made after the caption, whose height it depends on, and so has to be sent
    // behind it.
    Rect::create(cancel, {.width = width, .height = height, .fill = kBlack, .stroke = {1}}).toBack();
    cancel.onTap(std::move(onCancel));
}

void Ads::preloadInterstitial() {
    if (!adNetwork->isLoaded(AdType::Interstitial)) adNetwork->load(AdType::Interstitial);
}

Seconds Ads::sinceLastAd() const {
    return m.clock.sinceEpoch() - last_time_watch_ad;
}

bool Ads::isntItTimeToShowAd() {
    // Returns before the count, so test runs and books that turn ads off use up no pages.
    if (m.book.state == BookState::Testing || forbidsAds(m.variables.global(sysvar::withoutAd))) return false;

    // From 12 pages a call leaves 11 and does no more; from 11 it leaves 10 and preloads; from 1
    // it reaches 0 and starts the ad.
    m.profile.freeViewPages.add(-1);
    if (m.profile.freeViewPages() > 0) {
        // Asked again on each of the last pages, which gives a load that failed another chance.
        if (m.profile.freeViewPages() <= kPreloadPagesAhead) preloadInterstitial();
        return false;
    }
    last_time_watch_ad = m.clock.sinceEpoch();
    simpleShowAd({.adType = AdType::Interstitial});
    m.profile.updateProfile();
    return true;
}

// A true answer uses up the turn: the cool-down starts again at once, whether or not an ad
// follows.
bool Ads::timeToFreeShowAD() {
    if (sinceLastAd() <= kFreeAdCoolDown) return false;
    last_time_watch_ad = m.clock.sinceEpoch();
    m.profile.updateProfile();
    m.timers.after(kFreeAdCoolDown,
                   [this] { m.notices.animate_new_announce(m.Rus("Доступен просмотр рекламы!")); });
    return true;
}

Seconds Ads::waitForFreeAD() const {
    // 50 seconds after an ad this gives 130. After 200 the difference is -20, and the floor makes
    // it 0.
    return std::max(kFreeAdCoolDown - sinceLastAd(), 0s);
}

void Ads::buyBlankPages() {
    m.profile.freePages.set(kBlankPagesAllowance);
    if (sinceLastAd() <= kBlankPagesCoolDown) {
        const Seconds left = kBlankPagesCoolDown - sinceLastAd();
        m.alerts.showAlert(m.Rus("Слишком рано"),
                           m.Rus("Вы можете посмотреть новую рекламу только через ") +
                               std::to_string(left.count()) + m.Rus(" секунд"),
                           {{"OK"}});
        return;
    }
    // Set before the timers start, so a second call within the cool-down stops at the check above.
    last_time_watch_ad = m.clock.sinceEpoch();
    m.profile.numberOfViews.set(-1);
    m.timers.after(500ms, [this] {
        m.profile.freePages.add(kBlankPagesPerAd);
        m.profile.updateProfile();
    });
    // The pages and the runes come on timers of their own and do not depend on how this ad ends.
    m.timers.after(1500ms, [this] { adNetwork->show(AdType::Interstitial); });
    m.timers.after(2000ms, [this] { m.levels.add_runes(RUNES_PER_AD); });
}

}  // namespace moon
