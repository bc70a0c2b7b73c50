#include "platform/scene/detail/stage.h"

#include "platform/controls/detail/text_input_item.h"
#include "platform/scene/scene.h"

namespace moon::detail {

Stage::Stage(const Clock& clock, Frames& frames, Orientation orientation)
    : clock(clock), frames(frames), orientation(orientation), root_(std::make_unique<GroupItem>(*this)) {}

Size Stage::size() const {
    const auto [shorter, longer] = Scene::kPortraitSize;
    return orientation == Orientation::Portrait ? Size{shorter, longer} : Size{longer, shorter};
}

void Stage::invalidate() {
    ++revision_;
    if (onInvalidate) onInvalidate();
}

void Stage::setKeyboardFocus(const TextInput& input) {
    // A copy, since the input may be the focus itself, which the exchange below replaces.
    const TextInput gaining = input;  // NOLINT(performance-unnecessary-copy-initialization)
    if (gaining == keyboardFocus_) return;
    const TextInput losing = std::exchange(keyboardFocus_, gaining);
    if (losing || gaining) invalidate();
    if (auto* item = itemOf<TextInputItem>(losing)) item->announce(InputPhase::Ended);
    // The listener may have moved the focus on.
    if (keyboardFocus_ != gaining) return;
    if (auto* item = itemOf<TextInputItem>(gaining)) item->announce(InputPhase::Began);
}

}  // namespace moon::detail
