#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/controls/text_input.h"
#include "platform/timers.h"

namespace moon {

struct Main;

/// Draws the parts of a full-screen form into a group that is as wide as the layout column. Heights
/// are those of a part's centre, in hundredths of the screen. Texts are shown as they are given.
class Form {
public:
    Form(Main& m, const Group& group) : m(m), group_(group) {}

    const Group& group() const { return group_; }

    void button(std::string caption, double y, Callback action) const;
    void label(std::string text, double y, double fontShare = 1) const;

    /// A one-line field under its label. A size or an x that the options leave out is the usual one.
    TextInput field(std::string label, double y, TextInputOptions options = {}) const;

    /// A field with an eye that shows and hides its characters.
    TextInput passwordField(std::string label, double y) const;

private:
    Main& m;
    Group group_;
};

/// Lets Enter in the field do what the form's button does.
void onSubmit(const TextInput& field, Callback action);

/// The field's text without blanks and line breaks.
std::string cleanText(const TextInput& field);

/// What the person has done to the inputs of a form, in their order in the tree, so that a form drawn
/// again looks as it was left.
struct TypedInputs {
    struct Input {
        std::string text;
        bool visible = true;
    };
    std::vector<Input> inputs;
    std::optional<std::size_t> focused;

    static TypedInputs of(const Group& form);
    /// Into the inputs of a form drawn the same way. Inputs beyond those kept stay as they are.
    void restoreInto(const Group& form) const;
};

}  // namespace moon
