/*
 * Draws a filled rectangle with a centred label as one tappable group, and shrinks the label's
 * font until it fits.
 */
#include "authoring/navigator/light_button.h"

#include <algorithm>

#include "core/main.h"
#include "core/screen_metrics.h"
#include "core/ui/input_effects.h"
#include "platform/scene/text.h"

namespace moon {
namespace {

constexpr double kLabelShare = 0.95;
constexpr double kShrinkStep = 0.9;
constexpr double kSmallestFont = 6;

// Allows as many lines as there are words, so a label with one space may take two lines; a third
// means that a word was broken.
void shrinkToFit(const Text& label, double height) {
    const std::size_t words = static_cast<std::size_t>(std::ranges::count(label.text(), ' ')) + 1;
    // Each pass keeps 90% of the size, so 20 becomes 18, then 16.2. The size is tested before
    // shrinking, so the last step may end slightly below the minimum, as from 6.5 to 5.85. The
    // floor also ends the loop for a label that cannot fit.
    while ((label.height() > height || label.lines().size() > words) && label.fontSize() > kSmallestFont) {
        label.setFontSize(kShrinkStep * label.fontSize());
    }
}

}  // namespace

Group drawLightButton(Main& m, const Group& parent, const LightButtonOptions& options) {
    const Group button = Group::create(parent, {.x = options.x, .y = options.y});
    Rect::create(button, {.width = options.width, .height = options.height, .fill = options.fill});
    const Text label = Text::create(button, {.text = options.label,
                                             .width = kLabelShare * options.width,
                                             .fontSize = m.screen.fontSize,
                                             .align = Align::Center,
                                             .color = kBlack});
    shrinkToFit(label, options.height);
    click(m.timers, button);
    button.onTap(options.onTap);
    return button;
}

}  // namespace moon
