/*
 * Walks the tree depth first and matches text inputs by position alone, so what `of` read from one
 * screen reaches the right inputs of the next only while both hold them in the same order.
 */
#include "core/ui/typed_inputs.h"

#include <algorithm>

namespace moon {
namespace {

void collectInputs(const Group& group, std::vector<TextInput>& found) {
    for (const Node& child : group.children()) {
        if (const auto input = child.as<TextInput>()) found.push_back(input);
        if (const auto inner = child.as<Group>()) collectInputs(inner, found);
    }
}

std::vector<TextInput> inputsOf(const Group& screen) {
    std::vector<TextInput> found;
    collectInputs(screen, found);
    return found;
}

}  // namespace

TypedInputs TypedInputs::of(const Group& screen) {
    TypedInputs typed;
    for (const TextInput& input : inputsOf(screen)) {
        // Before the push, the size is the index this input is about to get.
        if (input.hasFocus()) typed.focused = typed.inputs.size();
        typed.inputs.push_back(
            {.text = input.text(), .visible = input.visible(), .selection = input.selection()});
    }
    return typed;
}

void TypedInputs::restoreInto(const Group& screen) const {
    const std::vector<TextInput> inputs = inputsOf(screen);
    // The shorter list sets the end, so neither is read past its last input.
    for (std::size_t i = 0; i < std::min(inputs.size(), this->inputs.size()); ++i) {
        inputs[i].setText(this->inputs[i].text);
        // Set after the text, since a selection refers to positions in it.
        inputs[i].setSelection(this->inputs[i].selection);
        // Hidden by whatever covers the screen, which shows them again as it goes.
        inputs[i].setVisible(this->inputs[i].visible);
        if (focused == i) inputs[i].focus();
    }
}

}  // namespace moon
