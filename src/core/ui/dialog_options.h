#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/scene/fill.h"
#include "platform/timers.h"

namespace moon {

class Value;

/// The web address of a picture, which is downloaded when it is not on the device.
struct PictureLink {
    std::string link;
};

using DialogFill = std::variant<Color, Gradient, PictureLink>;

/// One row of a dialog. A tap closes the dialog and runs `afterClose`, unless the row has a
/// `pressListener`, which then decides everything, closing included.
struct DialogAnswer {
    std::string text;
    Callback pressListener;
    Callback afterClose;

    /// A multiple of `defaultFontSize`.
    double fontSize = 1.05;
    Color textColor = kBlack;
    std::optional<DialogFill> background;
    /// The flash of a tapped row. A picture is drawn as the row's background instead.
    DialogFill pressEffect = Gradient{kWhite, Color::grey(0.6), Direction::Right};
    /// No flash, and no line under the row.
    bool disablePressEffect = false;
};

/// Texts are shown as they are: callers pass them through `Rus`.
struct DialogOptions {
    std::string header;
    std::string text;
    /// Without any, the dialog gets the one answer "Ок".
    std::vector<DialogAnswer> answers;

    /// The opacity of the black that dims the screen.
    double visibility = 0.4;
    DialogFill background = Gradient{Color::grey(0.8), Color::grey(0.6), Direction::Right};
    /// Multiples of `defaultFontSize`.
    double fontSizeForHeader = 1.1;
    double fontSizeForBody = 0.85;
    Color textColorForHeader = kBlack;
    Color textColorForBody = kBlack;
    /// A dialog that is still waiting in the queue when its owner ends is never shown.
    Owner owner;
};

/// Turns a script's function into a callback that is safe to run.
using CallbackWrapper = std::function<Callback(const Value& function)>;

/// The options in a script's record. A field of the wrong type counts as missing.
DialogOptions readDialogOptions(const Value& record, const CallbackWrapper& wrap);

/// Lays a book's style over the options. Its `answers` is one record that applies to every answer.
void applyDialogStyle(DialogOptions& options, const Value& style, const CallbackWrapper& wrap);

}  // namespace moon
