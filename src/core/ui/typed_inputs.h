#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/controls/text_input.h"

namespace moon {

/// What the person has done to the text inputs under a group, in their order in the tree, so that a
/// screen drawn again for new metrics looks as it was left.
struct TypedInputs {
    struct Input {
        std::string text;
        bool visible = true;
        Selection selection;
    };
    std::vector<Input> inputs;
    std::optional<std::size_t> focused;

    static TypedInputs of(const Group& screen);
    /// Into the inputs of a screen drawn the same way. Inputs beyond those kept stay as they are.
    void restoreInto(const Group& screen) const;
};

}  // namespace moon
