#include "platform/frames.h"

namespace moon {

Subscription Frames::onFrame(Owner owner, Callback callback) {
    if (!callback) return {};
    auto subscription =
        listeners_.observe(std::move(owner), [callback = std::move(callback)](Tick) { callback(); });
    scheduleTick();
    return subscription;
}

void Frames::scheduleTick() {
    if (nextTick_.pending() || listeners_.empty()) return;
    // Ticks lie on one grid, so that whole milliseconds still add up to sixty a second.
    const Milliseconds now = clock_.elapsed();
    const auto nextFrame = now.count() * kPerSecond / 1000 + 1;
    const Milliseconds due{(nextFrame * 1000 + kPerSecond - 1) / kPerSecond};
    nextTick_ = timers_.after(due - now, lifetime_, [this] {
        listeners_.send({});
        scheduleTick();
    });
}

}  // namespace moon
