/*
 * Draws the author's bar at the bottom of a page and switches it between three modes: plain
 * buttons, a slider that scrolls the page's text, and a navigator with a page strip, preview and
 * number field. The controls other than the strip are built at once, and a single mode switch
 * shows or hides them. Slider, strip and preview keep each other in step through callbacks and
 * timers tied to the bar's scene group. The group's tap listener owns the bar, so both end
 * together. Before a redraw the open mode can be saved, and the next draw of the same page may
 * take it up again.
 */
#include "authoring/navigator/navigator.h"

#include <algorithm>
#include <memory>

#include "authoring/navigator/light_button.h"
#include "authoring/navigator/page_strip.h"
#include "authoring/navigator/slider.h"
#include "core/back_handlers.h"
#include "core/core.h"
#include "core/main.h"
#include "engine/pipeline.h"
#include "presentation/page/page_view.h"
#include "script/utf8.h"
#include "shell/menus/left_menu.h"
#include "shell/menus/right_menu.h"

namespace moon {
namespace {

constexpr Milliseconds kRefreshPeriod = 150ms;
// Ten refreshes 150 ms apart cover 1.5 seconds after a touch, which ends before the preview is
// hidden at 2.5 seconds.
constexpr int kRefreshCount = 10;
constexpr Milliseconds kPreviewTime = 2500ms;
constexpr Milliseconds kPickDelay = 500ms;
constexpr int kPreviewLetters = 100;

// The sizes and places shared by the bar's parts, worked out once per draw from the screen and the
// page view.
struct BarMetrics {
    BarMetrics(const ScreenMetrics& screen, const PageView& view)
        : panelWidth(view.width),
          slot(0.125 * screen.sm),
          height(0.925 * 0.9 * slot),
          rowY(view.podlojka.y() + view.height / 2 + 0.066 * screen.sm),
          trackX(0.366 * screen.sw),
          trackWidth(0.675 * screen.sw),
          modeX(0.85 * screen.sw + 0.075 * (screen.real_sw - screen.sw)),
          modeWidth(2.5 * height),
          stripX(0.35 * screen.sw),
          // The panel of a landscape screen is so wide that the strip would run under the mode button.
          stripWidth(std::min(0.7 * panelWidth, 2 * (modeX - modeWidth / 2 - screen.swx - stripX))) {}

    // Members are initialised in the order declared here, not in the order of the constructor's
    // list. Several use earlier ones, such as height from slot and stripWidth from modeX,
    // modeWidth and stripX, so keep that order when adding or moving one.
    double panelWidth;
    double slot;
    /// Of every button, slider and square.
    double height;
    double rowY;
    double trackX;
    double trackWidth;
    double modeX;
    double modeWidth;
    double stripX;
    double stripWidth;
};

// Builds a line such as "12: Once upon a time". The cut counts letters rather than bytes, so a
// Cyrillic letter is not split. Carriage returns go first, so that a Windows line break becomes
// one space.
std::string previewOf(PageId id, const Page& page) {
    const std::string text = page.text();
    std::string start(utf8::sub(text, 1, kPreviewLetters));
    std::erase(start, '\r');
    std::ranges::replace(start, '\n', ' ');
    return std::to_string(id) + ": " + start;
}

// Does nothing at either end of the book, where the neighbouring id has no page.
void stepBy(Main& m, int pages) {
    const PageId page = m.book.currentPage.value_or(kFirstPage) + pages;
    if (m.book.pages().has(page)) m.pipeline.showPageNew(AskedBy::Reader, {.id = page});
}

// Spaces are dropped before parsing, so "1 2" means page 12. Text that is no number, or names no
// page of the book, shows the current page anew.
void goToTyped(Main& m, std::string typed) {
    std::erase(typed, ' ');
    const auto page = Value(typed).toInt();
    m.pipeline.showPageNew(AskedBy::Reader,
                           {.id = page && m.book.pages().has(*page) ? page : m.book.currentPage});
}

// A pick is ignored while a page change runs. Otherwise the current page leaves first and the
// picked one is shown half a second later; the timer is tied to the book's lifetime, since this
// bar may be gone by then.
void goToPicked(Main& m, PageId page) {
    if (m.pipeline.transitionInProgress() || !m.pipeline.canIShowPage()) return;
    m.pipeline.goAway();
    m.timers.after(kPickDelay, m.book.lifetime(), [&m, page] { m.pipeline.showPage(AskedBy::Reader, page); });
}

}  // namespace

/// The bar of one page draw. A listener that changes the page destroys it, so none of those is a member.
class BottomBar {
public:
    using Mode = Navigator::KeptBar::Mode;

    // The parts must exist before the mode is entered, because entering it sets the visibility of
    // each.
    BottomBar(Main& m, const PageView& view, const Group& group)
        : m(m), sizes_(m.screen, view), pageText_(view.scrollView), group_(group), page_(view.id) {
        drawButtons();
        drawSliders();
        drawPreview();
        drawGoTo();
        enter(Mode::Buttons);
    }

    // Records what a redraw would lose. Before the navigator was first opened there is no strip,
    // so the bar's own page stands in for the strip's position.
    Navigator::KeptBar kept() const {
        return {.page = page_,
                .mode = mode_,
                .stripPage = strip_ ? strip_->pageInMiddle() : page_,
                .typed = field_.text(),
                .typing = field_.hasFocus()};
    }

    // Expects a freshly built bar in button mode, since the scroll toggle would otherwise close
    // what it should open. Button mode needs no work.
    void restore(const Navigator::KeptBar& kept) {
        if (kept.mode == Mode::Scroll) toggleScrollMode();
        if (kept.mode != Mode::Navigator) return;
        openNavigator();
        strip_->bringTo(kept.stripPage, m.screen.sw / 2);
        // Opening the navigator set the slider for the current page; the strip has moved since, so
        // the slider is set once more.
        stripSlider_.setShare(strip_->share());
        field_.setText(kept.typed);
        if (kept.typing) field_.focus();
    }

private:
    void drawButtons() {
        const auto add = [this](const Group& parent, std::string label, double x, double width,
                                Callback tap) {
            drawLightButton(m, parent,
                            {.label = std::move(label),
                             .x = x,
                             .y = sizes_.rowY,
                             .width = width,
                             .height = sizes_.height,
                             .onTap = std::move(tap)});
        };
        // Hangs on the bar's group rather than on the buttons' own, so it stays visible in every
        // mode and can switch scroll mode off again.
        add(group_, m.Rus("Режим скролла"), sizes_.modeX, sizes_.modeWidth, [this] { toggleScrollMode(); });

        const double wide = sizes_.trackWidth / 2.25;
        const double narrow = wide / 2;
        // The distance from the middle button's centre to that of an arrow. With a track 450 wide,
        // the middle button is 200, an arrow is 100 and the distance is 160, which leaves a gap of
        // 10 between them.
        const double aside = 0.55 * wide + narrow / 2;
        buttons_ = Group::create(group_);
        add(buttons_, m.Rus("Показать навигатор"), sizes_.trackX, wide, [this] { openNavigator(); });
        // The arrows capture the app and not the bar, because the page change that they start
        // destroys the bar.
        add(buttons_, "<", sizes_.trackX - aside, narrow, [&m = m] { stepBy(m, -1); });
        add(buttons_, ">", sizes_.trackX + aside, narrow, [&m = m] { stepBy(m, 1); });
    }

    void drawSliders() {
        SliderOptions track{
            .x = sizes_.trackX, .y = sizes_.rowY, .width = sizes_.trackWidth, .height = sizes_.height};
        // Turns a share into a scroll position. With 2000 of travel, a share of 0.25 scrolls to y
        // = -500, as content moves up by negative values.
        track.onMove = [this](double share, Milliseconds time) {
            pageText_.scrollTo({.y = -share * textTravel(), .time = time});
        };
        scrollSlider_ = Slider(group_, track);

        // The same options serve the second slider, which lies one height and a small gap above
        // the first.
        track.y -= sizes_.height + m.screen.shx;
        // The strip exists whenever this slider can be seen, because the navigator mode is entered
        // only after the strip was drawn.
        track.onMove = [this](double share, Milliseconds time) {
            strip_->scrollToShare(share, time);
            followStrip();
        };
        stripSlider_ = Slider(group_, track);
    }

    // Bar and text share one group, so they are shown, hidden and touched together. The bar gets
    // its height later, once the text is known.
    void drawPreview() {
        preview_ = Group::create(group_, {.x = m.screen.sw / 2, .y = sizes_.rowY - 2 * sizes_.slot});
        previewBar_ = Rect::create(preview_, {.width = sizes_.panelWidth, .fill = kLightFill});
        previewText_ = Text::create(preview_, {.width = sizes_.panelWidth,
                                               .fontSize = m.screen.fontSize,
                                               .align = Align::Center,
                                               .color = kBlack});
        preview_.onTap([] {});
        preview_.onTouch([this](const TouchEvent& touch) {
            // The bar stays for the tap that follows, which would else reach the answer behind it.
            if (touch.finished()) m.timers.after(0ms, group_, [this] { hidePreviewAndGoTo(); });
            return true;
        });
    }

    void drawGoTo() {
        const ScreenMetrics& screen = m.screen;
        const double fieldWidth = 0.55 * sizes_.panelWidth;
        const double buttonWidth = 0.15 * screen.sw;
        const double height = 0.05 * screen.sh;
        // The second size is the largest at which the placeholder fits.
        const double fontSize = std::min(0.85 * screen.defaultFontSize, fieldWidth / 14);
        goTo_ = Group::create(group_, {.x = screen.sw / 2, .y = screen.centerY / 14});
        field_ = m.zr_interface.newTextField(goTo_, {.x = -buttonWidth / 2,
                                                     .width = fieldWidth,
                                                     .height = height,
                                                     .type = InputType::Number,
                                                     .fontSize = fontSize,
                                                     .placeholder = m.Rus("Введите номер страницы")});
        // Holds the app and its own handle to the field instead of the bar, which the page change
        // destroys. Both the keyboard's submit and the button use it.
        const auto go = [&m = m, field = field_] { goToTyped(m, field.text()); };
        field_.onInput([go](const InputEvent& event) {
            if (event.phase == InputPhase::Submitted) go();
        });
        drawLightButton(m, goTo_,
                        {.label = m.Rus("Ок"),
                         .x = fieldWidth / 2,
                         .width = buttonWidth,
                         .height = height,
                         .fill = Color::grey(0.7),
                         .onTap = go});
    }

    // Called once per bar, at the first opening. The strip starts with the current page in the
    // middle of the screen.
    void drawStrip() {
        strip_.emplace(m, group_,
                       PageStripOptions{.x = sizes_.stripX,
                                        .y = sizes_.rowY,
                                        .width = sizes_.stripWidth,
                                        .slot = sizes_.slot,
                                        .squareSide = sizes_.height,
                                        .onPick = [&m = m](PageId page) { goToPicked(m, page); }});
        strip_->bringTo(m.book.currentPage.value_or(kFirstPage), m.screen.sw / 2);
        strip_->view().onTouch([this](const TouchEvent& touch) {
            // A new touch starts the timed refreshes, which also follow the glide after release;
            // later phases of the touch update the preview at once.
            touch.phase == TouchPhase::Began ? followStrip() : refreshPreview();
            return false;
        });
    }

    // The one place that changes the mode, so that what is visible always agrees with it. The
    // preview starts hidden in each mode and appears with the next refresh.
    void enter(Mode mode) {
        // Renewing the lifetime ends the loan of the back key that was made when the navigator
        // opened, whichever way it is left.
        if (mode != Mode::Navigator) navigatorOpen_.renew();
        mode_ = mode;
        buttons_.setVisible(mode == Mode::Buttons);
        scrollSlider_.setVisible(mode == Mode::Scroll);
        stripSlider_.setVisible(mode == Mode::Navigator);
        // The strip is missing until the navigator is first opened, while this also runs from the
        // constructor.
        if (strip_) strip_->view().setVisible(mode == Mode::Navigator);
        goTo_.setVisible(mode == Mode::Navigator);
        preview_.setVisible(false);
    }

    // The strip has to come first: the slider takes its share from it, and the refreshes read the
    // page in its middle.
    void openNavigator() {
        if (!strip_) drawStrip();
        stripSlider_.setShare(strip_->share());
        enter(Mode::Navigator);
        // The key closes the navigator, and leaves the page alone.
        navigatorOpen_.renew();
        m.back.lendTo(navigatorOpen_, [this] { enter(Mode::Buttons); });
    }

    void toggleScrollMode() {
        if (mode_ == Mode::Scroll) return enter(Mode::Buttons);
        // Reverses the slider's formula, so the knob starts where the text stands. With y = -500
        // and 2000 of travel the share is 0.25. Text that fits its view has no travel, and the
        // test avoids a division by zero.
        scrollSlider_.setShare(textTravel() > 0 ? -pageText_.contentPosition().y / textTravel() : 0);
        enter(Mode::Scroll);
    }

    // How far the text can scroll: content 3000 high in a view of 1000 gives 2000, and shorter
    // content gives 0.
    double textTravel() const { return std::max(0.0, pageText_.scrollSize().height - pageText_.height()); }

    /// Keeps the preview up to date while the strip glides, and hides it a while later.
    void followStrip() {
        for (int count = 1; count <= kRefreshCount; ++count) {
            m.timers.after(count * kRefreshPeriod, group_, [this] { refreshPreview(); });
        }
        // Drops the end set by an earlier touch, which would otherwise hide the preview while the
        // strip is still being used.
        previewEnd_.cancel();
        previewEnd_ = m.timers.after(kPreviewTime, group_, [this] { preview_.setVisible(false); });
        refreshPreview();
    }

    void refreshPreview() {
        // Timers set while the navigator was open may fire after it was closed, and must not bring
        // the preview back.
        if (mode_ != Mode::Navigator) return;
        const PageId id = strip_->pageInMiddle();
        const Page page = m.book.page(id);
        // Without a page in the middle, the preview stays as it was.
        if (!page) return;
        previewText_.setText(previewOf(id, page));
        // Back to full width first, as the last refresh may have narrowed the text. The narrowing
        // follows, and the bar's height comes last because narrower text can wrap onto more lines.
        previewText_.setWidth(sizes_.panelWidth);
        keepPreviewClearOfButtons();
        previewBar_.setHeight(std::max(sizes_.height, previewText_.height()));
        preview_.setVisible(true);
        // A finished touch on the preview hides the number field too, so it is shown again here.
        goTo_.setVisible(true);
    }

    /// Ends the preview's lines short of a side menu's round button that stands beside them. They
    /// are centred, so they stop as far from the other edge.
    void keepPreviewClearOfButtons() {
        const double middle = m.screen.real_sw / 2;
        const double y = preview_.y();
        const double half = previewText_.height() / 2;
        const Drawer* const menus[] = {&m.side_menu, &m.right_side_menu};
        for (const Drawer* menu : menus) {
            const std::optional<Bounds> button = menu->circleButtonBounds();
            // Skips a button that is hidden or lies wholly above or below the text.
            if (!button || button->top >= y + half || button->bottom <= y - half) continue;
            // The text is centred, so the free distance on the button's side counts twice. With
            // the middle at 500, the button's left edge at 900 and a margin of 10, the room is
            // 780. A button left of the middle gives a negative room and changes nothing.
            const double room = 2 * (button->left - middle - m.screen.swx);
            if (room > 0 && room < previewText_.width()) previewText_.setWidth(room);
        }
    }

    void hidePreviewAndGoTo() {
        preview_.setVisible(false);
        goTo_.setVisible(false);
    }

    Main& m;
    // Declared before the parts that are drawn from it, and fixed for the life of the bar.
    const BarMetrics sizes_;
    const ScrollView pageText_;
    const Group group_;
    Mode mode_ = Mode::Buttons;

    Group buttons_;
    Slider scrollSlider_;
    Slider stripSlider_;
    /// Made when the navigator is first opened.
    std::optional<PageStrip> strip_;
    Group preview_;
    Rect previewBar_;
    Text previewText_;
    // The pending hiding of the preview, kept so that a new touch can postpone it.
    Timer previewEnd_;
    Group goTo_;
    TextInput field_;
    PageId page_;
    // Spans one opening of the navigator; the back key is lent for just that long.
    Lifetime navigatorOpen_;
};

// Takes the saved state out at once, so it serves one draw at most, even if it does not fit. It is
// restored only for the same page drawn without calculations; any other draw starts with the
// buttons.
void Navigator::drawBottomBar(const PageView& view) {
    const std::optional<KeptBar> kept = std::exchange(kept_, std::nullopt);
    const Group group = Group::create(view.group);
    const auto bar = std::make_shared<BottomBar>(m, view, group);
    if (kept && kept->page == view.id && view.args.options.noCalc) bar->restore(*kept);
    // Only a weak reference is kept here, so the navigator does not prolong the bar's life.
    bar_ = bar;
    // The listener holds the bar for as long as the group exists, and keeps the bar's taps from the page.
    group.onTap([bar] {});
}

// Has to run while the old bar still exists, before the page is drawn again. The button mode is
// stored as nothing, because a new bar starts in it anyway.
void Navigator::keepOpenBar() {
    const std::shared_ptr<BottomBar> bar = bar_.lock();
    if (!bar) return;
    KeptBar kept = bar->kept();
    kept_ = kept.mode == KeptBar::Mode::Buttons ? std::nullopt : std::optional(std::move(kept));
}

}  // namespace moon
