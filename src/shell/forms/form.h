#pragma once

#include <string>

#include "platform/controls/text_input.h"
#include "platform/scene/shapes.h"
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
    void keepClearOfRoundButton(const Rect& plate) const;

    Main& m;
    Group group_;
};

/// Lets Enter in the field do what the form's button does.
void onSubmit(const TextInput& field, Callback action);

/// The field's text without blanks and line breaks.
std::string cleanText(const TextInput& field);

}  // namespace moon
