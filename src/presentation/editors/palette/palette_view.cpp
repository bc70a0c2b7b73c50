/*
 * Lays the palette's buttons out in a grid and tells a tap from a hold. drawPaletteButtons empties
 * the parent, then gives each button a plate, its labels and a touch listener. The plates share
 * one timer: a touch starts it, a release before it fires presses the button, and letting it fire
 * opens the help instead. The help slides the page's content up out of the way, and closing the
 * message slides it back.
 */
#include "presentation/editors/palette/palette_view.h"

#include <algorithm>

#include "authoring/commands/commands.h"
#include "core/core.h"
#include "core/main.h"
#include "script/numbers.h"

namespace moon {
namespace {

constexpr Milliseconds kLongPressTime = 1500ms;
constexpr Milliseconds kSlideAwayTime = 150ms;
constexpr Milliseconds kSlideBackTime = 50ms;

constexpr Color kUnusedColor = Color::grey(0.8);
constexpr Color kUsedColor = Color::grey(0.95);
constexpr Color kPressedColor = Color::grey(0.6);

// Sizes follow the screen, while the number of columns follows the width of the page. If 8 button
// widths fit in what is left after the margins, there are 7 columns. The floor of 1 keeps centerOf
// from dividing by zero on a narrow page.
struct Grid {
    Grid(const Main& m, double pageWidth)
        : screen(m.screen),
          button{10 * screen.swx * (screen.landscape() || m.edition.WINDOWS_BUILD ? 2.25 : 1),
                 0.1 * screen.sw},
          columns(std::max(
              1, clampedInt((pageWidth - 0.63 * button.width - 5 * screen.swx) / button.width) - 1)) {}

    // With 7 columns, index 8 falls in column 2 of row 1, so its y is (0.07 + 0.11) * sw. Rows are
    // 0.11 sw apart and plates 0.1 sw high, which leaves a gap of 0.01 sw.
    Point centerOf(int index) const {
        const int column = index % columns + 1;
        const int row = index / columns;
        return {5 * screen.swx + 1.05 * button.width * (column - 0.4), (0.07 + 0.11 * row) * screen.sw};
    }

    // The members are initialized in this order, and it matters: button reads screen, and columns
    // reads both.
    const ScreenMetrics& screen;
    Size button;
    int columns;
};

void showHelp(Main& m, const Group& content, const PaletteButton& button) {
    const auto slideTo = [&m, content](double y, Milliseconds time) {
        m.transitions.to(content, {.time = time, .y = y, .easing = Easing::OutQuad});
    };
    // The content's y is read here, before the slide below begins, so that closing brings it back
    // to where it stood.
    const auto close = [&m, slideTo, restingY = content.y()] {
        slideTo(restingY, kSlideBackTime);
        // The message stays up until the content has had its 50 ms to return.
        m.timers.after(kSlideBackTime, [&m] { m.dialogs.removeMessage(); });
    };
    slideTo(-m.screen.sh - content.height(), kSlideAwayTime);

    // A button without an entry still opens the message, with an empty text.
    const auto help = m.commands.helpTexts.find(button.helpKey());
    m.dialogs.showMessage({.header = m.Rus("Справка"),
                           .text = help == m.commands.helpTexts.end() ? std::string() : help->second,
                           .answers = {{.text = m.Rus("Ок"), .pressListener = close}}});
}

void listenToPresses(Main& m, const Rect& plate, const PaletteButton& button, const PaletteOptions& options) {
    // The copy of the options still refers to the caller's timer, because longPress is a
    // reference. The button is held by reference too, so it has to live as long as its plate.
    plate.onTouch([&m, plate, &button, options, restingColor = plate.color()](const TouchEvent& event) {
        Timer& longPress = options.longPress;
        if (event.phase == TouchPhase::Began) {
            plate.takeTouchFocus();
            plate.setColor(kPressedColor);
            longPress.cancel();
            longPress = m.timers.after(kLongPressTime, plate,
                                       [&m, plate, restingColor, &button, page = options.page] {
                                           plate.setColor(restingColor);
                                           showHelp(m, page->content, button);
                                       });
        } else if (event.finished() && longPress.pending()) {
            // Reached only while the timer is still waiting. Let go after 1 s and it is a press;
            // let go after 2 s and the help is already open, so the release does nothing.
            longPress.cancel();
            plate.setColor(restingColor);
            options.onPress(button);
        }
        return true;
    });
}

void drawLabels(const Main& m, const Rect& plate, const PaletteButton& button, const Font& font) {
    const double fontSize = m.screen.defaultFontSize;
    const Text label = Text::create(plate.parent(), {.text = std::string(button.label),
                                                     .x = plate.x(),
                                                     .y = plate.y(),
                                                     .font = font,
                                                     .fontSize = 0.7 * fontSize,
                                                     .align = Align::Center,
                                                     .color = kBlack});
    // Only ever shrinks: a label 200 wide on a plate 100 wide is scaled to 0.475, and a short one
    // keeps its size.
    label.setScale(std::min(1.0, 0.95 * plate.width() / label.width()));

    // The count in the corner tells that further taps bring other variants, so a button with a
    // single one goes without it.
    if (button.variants.size() == 1) return;
    Text::create(plate.parent(), {.text = std::to_string(button.variants.size()),
                                  .x = plate.x() + plate.width() / 2,
                                  .y = plate.y() - plate.height() / 2,
                                  .anchor = anchor::kTopRight,
                                  .font = font,
                                  .fontSize = 0.5 * fontSize,
                                  .color = kBlack});
}

}  // namespace

void drawPaletteButtons(Main& m, const PaletteOptions& options) {
    options.parent.removeChildren();
    const Grid grid(m, options.page->width);
    int index = 0;
    for (const PaletteButton& button : paletteButtons()) {
        const Point center = grid.centerOf(index++);
        const Rect plate = Rect::create(
            options.parent, {.x = center.x,
                             .y = center.y,
                             .width = grid.button.width,
                             .height = grid.button.height,
                             .fill = button.isUsedBy(options.answer) ? kUsedColor : kUnusedColor});
        drawLabels(m, plate, button, options.page->font);
        // The listener takes the plate's present colour as the one to go back to, so the fill must
        // be final by now.
        listenToPresses(m, plate, button, options);
    }
}

Text drawPaletteHint(const Main& m, const PageView& page) {
    return Text::create(page.content,
                        {.text = m.Rus("Нажмите на кнопку и удерживайте, чтобы вызвать справку"),
                         .x = page.width / 2,
                         .font = page.font,
                         .fontSize = 0.6 * m.screen.defaultFontSize,
                         .color = kBlack.withAlpha(0.3)});
}

}  // namespace moon
