#pragma once

namespace moon {

enum class AdType { RewardedVideo, Interstitial };

/// The advertising service.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    virtual void init() = 0;
    virtual void load(AdType type) = 0;
    virtual bool isLoaded(AdType type) const = 0;
    virtual void show(AdType type) = 0;
};

/// Stands in for a real service: every ad is ready at once, and none is ever seen.
class InertAdNetwork final : public AdNetwork {
public:
    void init() override {}
    void load(AdType) override {}
    bool isLoaded(AdType) const override { return true; }
    void show(AdType) override {}
};

}  // namespace moon
