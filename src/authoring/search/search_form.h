#pragma once

#include "authoring/search/search.h"
#include "core/ui/typed_inputs.h"
#include "platform/controls/sheet_controls.h"
#include "platform/controls/text_input.h"
#include "platform/timers.h"

namespace moon {

struct Main;

/// The boxes, switches and buttons of the search screen. A handle, like them.
class SearchForm {
public:
    struct Buttons {
        Callback search;
        Callback close;
        Callback help;
        Callback restore;
    };

    SearchForm() = default;
    /// Covers the whole screen.
    SearchForm(Main& m, const Group& parent, const Buttons& buttons);

    /// What the form holds now. An empty box is a parameter left out.
    SearchParams params() const;

    /// Takes what was switched in a form of the same screen drawn before, and what was typed there
    /// as `typed` noted it, the caret among it.
    void takeOver(const SearchForm& old, const TypedInputs& typed) const;

private:
    void drawBoxes(Main& m, const Group& parent);
    void drawSwitches(Main& m, const Group& parent, double y);

    Group parent_;
    TextInput sample_;
    TextInput replacement_;
    TextInput pages_;
    TextInput answers_;
    TextInput blocks_;
    Switch wholeWords_;
    Switch ignorePages_;
    Switch ignoreAnswers_;
};

}  // namespace moon
