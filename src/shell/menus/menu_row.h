#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/scene/fill.h"
#include "platform/scene/fonts.h"
#include "platform/timers.h"

namespace moon {

/// One entry of a side menu, as plain data. Its texts are shown as they are.
struct MenuRow {
    std::string text;
    /// In the left menu the name of a bundle picture, in the right menu a link.
    std::string icon;
    Callback listener;

    /// A second line under the caption.
    std::string sub_text;
    /// Without a size, a line has the screen's `defaultFontSize`.
    std::optional<double> sub_text_font_size;
    std::optional<double> fontSize;
    Font font;
    Color text_color = Color::grey(0.2);
    double icon_rotation = 0;

    /// Links to a picture at the row's right end, and to one stretched over the row.
    std::string img;
    std::string bg_img;
    /// A `bg_img` goes before a `fill`, and that before a `bg_color`.
    std::optional<Gradient> fill;
    std::optional<Color> bg_color;

    /// The row only informs: it takes no tap and has no line under it.
    bool inactive = false;
    /// Keeps the background of an inactive row in view.
    bool showBg = false;
    /// When set, what a long press on the row does in place of its `listener`.
    Callback test_mode;

    /// Drawn as the round button that floats over the page. Only the last one of a menu shows.
    bool circleButton = false;
    double shiftY = 0;
    /// Drawn as a heading over the tiles of the recommended books.
    bool isPromo = false;
};

using MenuRows = std::vector<MenuRow>;

}  // namespace moon
