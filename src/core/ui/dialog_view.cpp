/*
 * Draws a dialog on the top layer and animates it in and out. The `DialogView` constructor sets up
 * a backdrop and a scroll view, lets a short-lived `PanelBuilder` stack header, body and answer
 * rows into `mainGroup_`, and sizes the scroll area by the height that `build` returns. A tap
 * hands the row's index to the `RowListener`, whose result decides whether the row plays its press
 * effect. `vanish` reverses the entrance and then removes everything.
 */
#include "core/ui/dialog_view.h"

#include <cmath>

#include "core/screen_metrics.h"
#include "core/ui/dialog_host.h"
#include "core/ui/input_effects.h"
#include "core/ui/interface_kit.h"
#include "platform/platform.h"

namespace moon {
namespace {

constexpr double kHiddenScale = 0.8;
constexpr int kUnitsPerScreen = 18;
constexpr double kSeparatorHeight = 2;
constexpr Milliseconds kPressIn = 100ms;
constexpr Milliseconds kPressOut = 140ms;
constexpr Milliseconds kRowShrinksAfter = 200ms;
constexpr Milliseconds kFlashFadesAfter = 400ms;

/// The fill of a rectangle; nothing for a picture.
std::optional<Fill> plainFill(const DialogFill& fill) {
    // Callers also use the empty result as the test for a picture, so a new kind of `DialogFill`
    // needs a branch here or `paint` will take it for a link.
    if (const auto* color = std::get_if<Color>(&fill)) return *color;
    if (const auto* gradient = std::get_if<Gradient>(&fill)) return *gradient;
    return std::nullopt;
}

struct Row {
    Group group;
    /// Empty while the row has no background of its own.
    Group background;
    Rect flash;

    // All four transitions start at the tap, and the delays count from there: the row grows until
    // 100 ms and shrinks from 200 to 340 ms, while the flash appears until 100 ms and fades from
    // 400 to 540 ms.
    void playPress(Transitions& transitions) const {
        transitions.to(group, {.time = kPressIn, .scale = 1.01});
        transitions.to(group, {.time = kPressOut, .delay = kRowShrinksAfter, .scale = 1});
        // Checked at the tap, not when the row is built: a background picture that is still
        // downloading has added no child yet, so the flash plays until it arrives.
        if (background.childCount() > 0) return;
        transitions.to(flash, {.time = kPressIn, .alpha = 1});
        transitions.to(flash, {.time = kPressOut, .delay = kFlashFadesAfter, .alpha = 0});
    }
};

/// Stacks a dialog's parts from the top down, each a whole number of units high.
class PanelBuilder {
public:
    PanelBuilder(const DialogView::Tools& tools, const Group& panel)
        : tools_(tools),
          screen_(tools.screen),
          width_(screen_.real_sw - 10 * screen_.swx),
          background_(Group::create(panel)),
          column_(Group::create(panel)) {}

    /// Gives the height of the panel, which is centred on its origin.
    double build(const DialogOptions& options, const DialogView::RowListener& onRowTap) {
        stack(newText(options.header, options.fontSizeForHeader, options.textColorForHeader, Align::Center));
        stack(newText(options.text, options.fontSizeForBody, options.textColorForBody, Align::Left));
        height_ += 1.5 * screen_.shx;
        for (std::size_t index = 0; index < options.answers.size(); ++index) {
            const Row row = addRow(options.answers[index]);
            // The handler outlives the builder, so it takes the row and the listener by value and
            // only the transitions by reference.
            row.group.onTap([row, index, onRowTap, &transitions = tools_.platform.transitions] {
                if (onRowTap(index)) row.playPress(transitions);
            });
        }
        // The parts were stacked from 0 downwards. Moving the column up by half centres it: a
        // panel 400 high runs from -200 to 200.
        column_.setY(-height_ / 2);

        // The usual fill lies under a picture, which may be late or partly transparent.
        if (!plainFill(options.background)) paint(background_, DialogOptions().background, height_);
        // Painted last because the height is known only once every row is stacked. It still lies
        // beneath the text, as `background_` was created before `column_`.
        paint(background_, options.background, height_);
        return height_;
    }

private:
    Text newText(const std::string& text, double size, Color color, Align align) const {
        Text shown = Text::create(column_, {.text = text,
                                            .width = width_ - 10 * screen_.swx,
                                            .fontSize = size * screen_.defaultFontSize,
                                            .align = align,
                                            .verticalAlign = VerticalAlign::Middle,
                                            .color = color});
        const double unit = screen_.sh / kUnitsPerScreen;
        // Rounds up to whole units, and to one at least, so an empty header still takes a unit.
        // With `sh` at 720 a unit is 40, and a text 95 high gets 3 units, 120.
        shown.setHeight(std::max(1.0, std::ceil(shown.height() / unit)) * unit);
        return shown;
    }

    void stack(const Text& text) { stack(text, text.height()); }

    void stack(const Node& part, double height) {
        // Parts are placed by their middle: after a header 40 high, a body 120 high goes to 40 +
        // 60 = 100, and the next part starts at 160.
        part.setY(height_ + height / 2);
        height_ += height;
    }

    Row addRow(const DialogAnswer& answer) {
        // The text comes first because its height sizes the row. It starts out in the column and
        // moves into the row's group last, above the background and the flash.
        const Text text = newText(answer.text, answer.fontSize, answer.textColor, Align::Center);
        const double height = text.height();
        Row row{.group = Group::create(column_)};
        // Takes the taps beside the text.
        Rect::create(row.group, {.width = width_, .height = height, .fill = kTransparent});
        // Created even without a background: it holds the place beneath the flash and the text for
        // a picture that arrives later or comes from the press effect.
        row.background = Group::create(row.group);
        if (answer.background) paint(row.background, *answer.background, height);
        if (!answer.disablePressEffect) addPressEffect(row, answer.pressEffect, height);
        row.group.insert(text);
        stack(row.group, height);
        return row;
    }

    void addPressEffect(Row& row, const DialogFill& effect, double height) const {
        if (const auto fill = plainFill(effect)) {
            row.flash =
                Rect::create(row.group, {.width = width_, .height = height, .fill = *fill, .alpha = 0});
            // The flash has its own fade, so the colour's opacity does not count.
            if (const auto* color = std::get_if<Color>(&effect)) row.flash.setColor(color->withAlpha(1));
        } else {
            paint(row.background, effect, height);
        }
        // A row with a background gets no line. A picture already on the device has been added by
        // now; one still downloading has not, so its row does get the line.
        if (row.background.childCount() > 0) return;
        Rect::create(row.group, {.y = height / 2,
                                 .width = width_,
                                 .height = kSeparatorHeight,
                                 .anchor = anchor::kBottom,
                                 .fill = Color::grey(0.6)});
    }

    void paint(const Group& into, const DialogFill& fill, double height) const {
        if (const auto plain = plainFill(fill)) {
            Rect::create(into, {.width = width_, .height = height, .fill = *plain});
            return;
        }
        const ImageOptions stretched{.width = width_, .height = height};
        // `into` is the owner as well as the target, so a picture that arrives after the dialog is
        // gone is dropped. The callback may run long after the builder has ended and must not
        // capture `this`.
        tools_.host.fetchPicture(std::get<PictureLink>(fill).link, into, [into, stretched](const auto& file) {
            Image::create(into, file, stretched);
        });
    }

    const DialogView::Tools& tools_;
    const ScreenMetrics& screen_;
    double width_;
    double height_ = 0;
    // Members are initialised in the order of declaration, so this one must stay before `column_`
    // to lie under it, and `screen_` before `width_`, which is computed from it.
    Group background_;
    Group column_;
};

}  // namespace

DialogView::DialogView(const Tools& tools, const DialogOptions& options, const RowListener& onRowTap)
    : serviceGroup_(tools.kit.newGroupOnLayer(InterfaceKit::kTopLayer)) {
    const ScreenMetrics& screen = tools.screen;
    tools.kit.newBackdrop(serviceGroup_, kBlack.withAlpha(options.visibility));
    const auto scrollGroup = ScrollView::create(
        serviceGroup_,
        {.x = screen.centerX, .y = screen.centerY, .width = screen.real_sw, .height = screen.sh});
    mainGroup_ = Group::create(scrollGroup, {.alpha = 0});

    const double panelHeight = PanelBuilder(tools, mainGroup_).build(options, onRowTap);
    // At least a full screen, so that a short panel sits in its middle. With `sh` at 720 and `shx`
    // at 8, a panel 1000 high gives 1040 and a centre at 520, which leaves 20 free above and
    // below.
    const double scrollHeight = std::max(screen.sh, panelHeight + 5 * screen.shx);
    scrollGroup.setScrollHeight(scrollHeight);
    addScrollMenuListener(scrollGroup);
    mainGroup_.setPosition(screen.centerX, scrollHeight / 2);

    // The starting state of the entrance, together with the zero alpha above; `vanish` returns to
    // the same scale and alpha.
    mainGroup_.setScale(kHiddenScale);
    tools.platform.transitions.to(mainGroup_, {.time = kFadeTime, .scale = 1, .alpha = 1});
}

void DialogView::vanish(Platform& platform) const {
    platform.transitions.to(mainGroup_, {.time = kFadeTime, .scale = kHiddenScale, .alpha = 0});
    platform.transitions.to(serviceGroup_, {.time = kFadeTime, .alpha = 0});
    // The timer holds its own handle to the group, so the `DialogView` may be destroyed while the
    // fade is still running.
    platform.timers.after(kFadeTime, [group = serviceGroup_] { group.remove(); });
}

}  // namespace moon
