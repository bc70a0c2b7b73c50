#pragma once

#include "platform/controls/text_input.h"
#include "platform/frames.h"
#include "platform/scene/detail/finger.h"
#include "platform/scene/detail/group_item.h"
#include "platform/scene/detail/pictures.h"

namespace moon::detail {

/// What the items of one scene share.
class Stage {
public:
    Stage(const Clock& clock, Frames& frames, Orientation orientation);

    std::uint64_t newId() { return ++lastId_; }
    GroupItem& root() const { return *root_; }
    Size size() const;

    /// Something that can be seen has changed.
    void invalidate();
    std::uint64_t revision() const { return revision_; }

    const TextInput& keyboardFocus() const { return keyboardFocus_; }
    void setKeyboardFocus(const TextInput& input);

    const Clock& clock;
    Frames& frames;
    Pictures pictures;
    Finger finger{clock};
    Orientation orientation;
    Listeners<Orientation> orientationListeners;
    /// Screen pixels per content unit.
    double pixelScale = 1;
    /// Every text input, oldest first. Some may be gone.
    std::vector<TextInput> inputs;
    Callback onInvalidate;

private:
    std::uint64_t lastId_ = 0;
    std::uint64_t revision_ = 0;
    TextInput keyboardFocus_;
    std::unique_ptr<GroupItem> root_;
};

}  // namespace moon::detail
