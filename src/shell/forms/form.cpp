/*
 * Builds the buttons, labels and text fields of a form inside one group, from positions in
 * hundredths that are scaled by the screen metrics. Coordinates are relative to the layout column,
 * except where a button is measured against the side menu's round button, which needs screen
 * coordinates. Fields are handed back to the caller, who reads them and ties their Enter key to an
 * action.
 */
#include "shell/forms/form.h"

#include <algorithm>

#include "core/main.h"
#include "core/screen_metrics.h"
#include "core/ui/display_utilities.h"
#include "core/ui/input_effects.h"
#include "core/ui/interface_kit.h"
#include "engine/content.h"
#include "shell/menus/left_menu.h"

namespace moon {
namespace {

// In hundredths of the column's width.
constexpr double kWidth = 85;
// Narrower than a usual field by 12, which is the room that the eye gets.
constexpr double kPasswordWidth = 73;
constexpr double kRoundButtonGap = 2;
/// What a button's caption leaves free of its width.
constexpr double kCaptionMargin = 5;

}  // namespace

void Form::button(std::string caption, double y, Callback action) const {
    const ScreenMetrics& screen = m.screen;
    const Rect plate = Rect::create(group_, {.x = screen.sw / 2,
                                             .y = y * screen.shx,
                                             .width = kWidth * screen.swx,
                                             .height = 10 * screen.shx,
                                             .fill = kBlack,
                                             .alpha = 0.75});
    // Has to come before the caption is made, because the caption takes its centre and its
    // greatest width from the plate as it ends up.
    keepClearOfRoundButton(plate);
    click(m.timers, plate);
    plate.onTap(std::move(action));
    fitWidth(
        Text::create(
            group_,
            {.text = std::move(caption), .x = plate.x(), .y = plate.y(), .fontSize = screen.defaultFontSize}),
        plate.width() - kCaptionMargin * screen.swx);
}

/// A plate that reaches under the side menu's round button ends short of it, from the right. The
/// form may still be sliding in, so the plate is placed as it will rest, in the layout column.
void Form::keepClearOfRoundButton(const Rect& plate) const {
    const std::optional<Bounds> round = m.side_menu.circleButtonBounds();
    if (!round) return;
    // The plate's x counts from the column's left edge, the round button's bounds from the
    // screen's. On a screen 120 wide with a column of 100, the column starts at 10.
    const double columnLeft = m.screen.centerX - m.screen.sw / 2;
    const double right = columnLeft + plate.x() + plate.width() / 2;
    const double top = plate.y() - plate.height() / 2;
    const bool level = round->top < top + plate.height() && round->bottom > top;
    const double overlap = right - (round->left - kRoundButtonGap * m.screen.swx);
    // Left alone are plates at another height, plates that end before the gap, and plates that lie
    // wholly to the right of the round button.
    if (!level || overlap <= 0 || round->right <= right - plate.width()) return;
    // With swx at 1, a right edge at 92 and a round button from 88, the overlap is 92 - (88 - 2) =
    // 6. The plate gets 6 narrower and moves 3 to the left, so its left edge stays and its right
    // edge comes to 86.
    plate.setWidth(plate.width() - overlap);
    plate.moveBy(-overlap / 2, 0);
}

void Form::label(std::string text, double y, double fontShare) const {
    const ScreenMetrics& screen = m.screen;
    Text::create(group_, {.text = std::move(text),
                          .x = screen.sw / 2,
                          .y = y * screen.shx,
                          .width = 0.8 * screen.sw,
                          .fontSize = fontShare * screen.defaultFontSize,
                          .align = Align::Center});
}

TextInput Form::field(std::string label, double y, TextInputOptions options) const {
    const ScreenMetrics& screen = m.screen;
    this->label(std::move(label), y - 7);
    options.y = y * screen.shx;
    // Zero counts as left out for x, width and height. The y and the font size are set here
    // whatever the options hold.
    if (options.x == 0) options.x = screen.sw / 2;
    if (options.width == 0) options.width = kWidth * screen.swx;
    if (options.height == 0) options.height = 7 * screen.shx;
    options.fontSize = screen.defaultFontSize;
    return m.zr_interface.newTextField(group_, std::move(options));
}

TextInput Form::passwordField(std::string label, double y) const {
    const double swx = m.screen.swx;
    // Centred at 44 and 73 wide, the field runs from 7.5 to 80.5. The eye is centred at 73 + 6 +
    // 7.5 = 86.5, in a room that ends at 92.5, where a usual field ends too.
    TextInput input =
        field(std::move(label), y, {.x = 44 * swx, .width = kPasswordWidth * swx, .secure = true});

    const double room = (kWidth - kPasswordWidth) * swx;
    const double side = std::min(0.65 * room, input.height());
    const ImageOptions place{
        .x = input.width() + room / 2 + 7.5 * swx, .y = input.y(), .width = side, .height = side};
    const Image reveal = m.zr_interface.newImage(group_, "view-md.png", place);
    const Image conceal = m.zr_interface.newImage(group_, "hide-md.png", place);
    // Sets the field and both pictures together, so that only one eye is visible and takes the
    // next tap.
    const auto setSecure = [=](bool secure) {
        input.setSecure(secure);
        reveal.setVisible(secure);
        conceal.setVisible(!secure);
    };
    // Called once at the start, since both pictures are created visible on the same spot.
    setSecure(true);
    reveal.onTap([setSecure] { setSecure(false); });
    conceal.onTap([setSecure] { setSecure(true); });
    return input;
}

void onSubmit(const TextInput& field, Callback action) {
    field.onInput([action = std::move(action)](const InputEvent& event) {
        if (event.phase == InputPhase::Submitted) action();
    });
}

std::string cleanText(const TextInput& field) {
    return removeSpaces(field.text());
}

}  // namespace moon
