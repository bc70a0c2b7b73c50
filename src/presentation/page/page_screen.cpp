/*
 * Draws a page into the group it is given, and has the same page drawn again when asked. A draw
 * has two stages: drawPodlojka begins a fresh PageView with its panel, then drawPageFunc adds the
 * picture, scroll view, title, text, canvas and answers, where later steps measure or move what
 * earlier ones made. A redraw goes back through the pipeline with the options that drawnAgain
 * collects, after the editors and the navigator have been told to keep what is open. The share of
 * the text scrolled past waits in readShare_ between the two draws.
 */
#include "presentation/page/page_screen.h"

#include <algorithm>
#include <utility>

#include "authoring/navigator/navigator.h"
#include "authoring/top_controls.h"
#include "core/core.h"
#include "core/main.h"
#include "core/ui/input_effects.h"
#include "engine/engine.h"
#include "presentation/answers/answers.h"
#include "presentation/editors/editors.h"
#include "presentation/page/panel.h"
#include "presentation/page/picture_area.h"
#include "presentation/page/widget_rows.h"
#include "shell/menus/left_menu.h"
#include "shell/menus/right_menu.h"

namespace moon {
namespace {

// The reader's night mode counts only while the book does not block it through its variable.
bool isNight(const Main& m) {
    return m.profile.nightMode() && !m.variables.isOn(sysvar::blockNightMode);
}

// Tries three sources in turn. For the name "Foo" it looks for Foo.ttf among the documents, then
// for a font the platform knows as "Foo", then takes the system font. A file that fails to load
// falls through to the second step.
Font pageFont(const Main& m) {
    const auto name = m.variables.global(sysvar::font).asText();
    if (!name) return Font::system();
    if (const auto file = m.storage.checkFile(*name + ".ttf", Directory::Documents)) {
        if (const auto stored = m.platform.fonts.load(*file)) return *stored;
    }
    return m.platform.fonts.has(*name) ? Font{*name} : Font::system();
}

// Page 1 has a fullscreen variable of its own. The setting is kept apart from the result because
// drawPageFunc refuses landscape by the setting alone, even while the book is being edited and
// fullscreen is false.
void chooseLook(const Main& m, PageView& view) {
    view.underFullscreenSetting =
        m.variables.isOn(view.id == kFirstPage ? sysvar::fullscreen_on_first_page : sysvar::fullscreen);
    view.fullscreen = view.underFullscreenSetting && !m.book.canEdit;
    view.invert = isNight(m) || m.variables.isOn(sysvar::invert_text_color);
    view.font = pageFont(m);
}

/// How high a side menu's round button reaches over the bottom of the scroll view, once the page
/// has come in. Only the left menu makes one, but either may.
double coveredBottom(const Main& m, const ScrollViewOptions& frame) {
    // The middle of the screen stands in for frame.x, which is counted from the page's own group,
    // and that group may still be on its way in. Once in its column, the frame is centred on the
    // screen.
    const double middle = m.screen.real_sw / 2;
    const double bottom = frame.y + frame.height / 2;
    const Drawer* const menus[] = {&m.side_menu, &m.right_side_menu};
    double covered = 0;
    for (const Drawer* menu : menus) {
        const std::optional<Bounds> button = menu->circleButtonBounds();
        // A button wholly to the left or right of the frame covers none of it.
        if (!button || button->left >= middle + frame.width / 2 || button->right <= middle - frame.width / 2)
            continue;
        // A frame with its bottom at 900 and a button with its top at 840 give 60 covered, plus
        // shx as a margin. The larger of the two menus' values wins.
        covered = std::max(covered, bottom - button->top + m.screen.shx);
    }
    return std::min(covered, frame.height);
}

void drawScrollView(const Main& m, PageView& view) {
    const ScreenMetrics& screen = m.screen;
    ScrollViewOptions frame{
        .x = screen.sw / 2, .y = view.podlojka.y(), .width = view.width + 2, .height = view.height + 2};
    GroupOptions origin;
    // The scroll view takes the whole screen while the content keeps the panel's size, so the
    // origin moves in by half the difference: a screen 1000 wide and a panel 900 wide give 50.
    if (view.fullscreen) {
        frame = {.x = screen.sw / 2, .y = screen.sh / 2, .width = screen.real_sw, .height = screen.sh};
        origin = {.x = (screen.real_sw - view.width) / 2, .y = (screen.sh - view.height) / 2};
    }
    view.scrollView = ScrollView::create(view.group, frame);
    view.scrollView.setCoveredBottom(coveredBottom(m, frame));
    view.content = Group::create(view.scrollView, origin);
    addScrollAreaListener(view.scrollView);
}

std::string titleOf(const Main& m, const PageView& view) {
    if (view.fullscreen) return {};
    // An author sees page numbers, except on page 1, which shows the book's name as it does for a
    // reader.
    if (m.book.canEdit && view.id != kFirstPage) return std::to_string(view.id);
    std::string name = m.book.name.empty() ? m.Rus("Без названия") : m.book.name;
    // Each character is replaced on its own, so a carriage return followed by a newline becomes
    // two spaces.
    std::ranges::replace_if(
        name, [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return name;
}

/// A centred text across the page.
Text drawHeading(const PageView& view, std::string text, double top, double widthShare, double fontSize) {
    return Text::create(view.content, {.text = std::move(text),
                                       .x = view.width / 2,
                                       .y = top,
                                       .width = widthShare * view.width,
                                       .anchor = anchor::kTop,
                                       .font = view.font,
                                       .fontSize = fontSize,
                                       .align = Align::Center,
                                       .color = view.textColor()});
}

void drawTitle(Main& m, PageView& view) {
    const double fontSize = m.screen.fontSize * (view.id == kFirstPage ? 1.5 : 1);
    // Made even when its text is empty, as in fullscreen, because drawText and drawAnnotation
    // place their parts by its height.
    view.title = drawHeading(view, titleOf(m, view), 0.015 * view.height, 0.8, fontSize);
    if (view.args.options.isDemoPage) fadeIn(m, view.title);
}

// The title carries the message, as drawPageFunc stops right after this and draws no text or
// answers.
void refuseLandscape(const ScreenMetrics& screen, const PageView& view) {
    view.title.setText(
        "Извините, данный квест не поддерживает ландшафтный режим. Пожалуйста, поверните устройство.");
    view.title.setAnchor(anchor::kCenter);
    view.title.setY(screen.sh / 2);
}

void drawText(Main& m, PageView& view) {
    const std::string written = m.book.page(view.id).text();
    // A text of one byte or none counts as not written and gives way to the default.
    view.text = written.size() > 1 ? written : m.texts.DEFAULT_TEXT;
    view.textWidth = view.width * (view.fullscreen ? 0.95 : 0.85);
    view.textBlock = Group::create(view.content, {.x = view.width / 2,
                                                  .y = view.title.height() + 0.05 * view.height,
                                                  .alpha = view.fullscreen ? 0.0 : 1.0});
    // For a reader, a text that begins with this word is drawn as nothing, while view.text still
    // holds it. An author sees it in full.
    const bool blank = !m.book.canEdit && view.text.starts_with("empty");
    view.pieces = {Text::create(view.textBlock, {.text = blank ? std::string() : view.text,
                                                 .width = view.textWidth,
                                                 .font = view.font,
                                                 .fontSize = m.screen.fontSize})};
    // The list starts as a single piece; this call splits it if it is too tall.
    view.layOutPieces(m.screen);
    // In fullscreen the block has to stay at alpha 0, so it must not be faded in.
    if (!view.fullscreen && (view.args.options.isDemoPage || view.id != kFirstPage))
        fadeIn(m, view.textBlock);
}

void drawCanvas(Main& m, PageView& view) {
    view.imageContainer = Container::create(view.content, {.width = 1, .height = 1});
    view.containerShift = Group::create(view.imageContainer);
    view.images = m.lua.newTable();
    // The picture area was created after the text and would otherwise lie over it.
    view.textBlock.toFront();
    m.sandbox.setCanvas(view.containerShift);
}

void drawAnnotation(Main& m, PageView& view) {
    // Asked for even when it is not shown, since it also grants the cards that the reader has earned.
    const std::string annotation = m.check.prepareAnnotation().value_or(" ");
    const double top = view.title.height();
    view.annotation = drawHeading(view, view.fullscreen ? "" : annotation, top, 0.85, m.screen.fontSize);
    // Replaces the place that drawText gave the block, so the text starts below the annotation.
    view.textBlock.setY(top + view.annotation.height() + 2 * m.screen.shx);
}

}  // namespace

PageScreen::PageScreen(Main& m) : m(m) {
    offerToScripts();
    m.relayout.add(*this, Depth::Screen);
}

void PageScreen::keep() {
    onShow_ = m.pipeline.view() && m.book.currentPage;
}

void PageScreen::bringBack() {
    // The flag is cleared as it is read, so a second call without a new keep does nothing.
    if (!std::exchange(onShow_, false)) return;
    // A preview is shown as it was: waiting for its pages, or offering to load them.
    const ShowPageOptions again = drawnAgain(Arrival::Appear);
    keepWhatIsOpen();
    m.pipeline.goAway();
    m.pipeline.showPageNew(AskedBy::Reader, again);
}

void PageScreen::redrawPage(Arrival kind) {
    const ShowPageOptions again = drawnAgain(kind);
    // A new font size makes the text longer or shorter, so the same offset would show another part.
    if (const double height = view_->scrollView.scrollSize().height;
        height > 0 && again.id && again.id->page == view_->id) {
        // A page 2000 high scrolled to -500 gives a share of 0.25; if the new draw is 3000 high,
        // restoreScroll turns that into -750. An empty scroll view has no height to divide by and
        // is left out.
        readShare_ = ReadShare{.page = view_->id, .share = -view_->scrollView.contentPosition().y / height};
    }
    keepWhatIsOpen();
    m.pipeline.showPageNew(AskedBy::Reader, again);
}

ShowPageOptions PageScreen::drawnAgain(Arrival kind) const {
    ShowPageOptions again{.id = m.book.currentPage, .zr_transition = kind, .noCalc = true};
    // The reports and offers that the page on show was asked to add to its entries.
    if (view_->group && view_->id == m.book.currentPage) {
        // What is not copied here falls back to its default, so a new option that has to survive a
        // redraw must be added to this list.
        const ShowPageOptions& shown = view_->args.options;
        again.pageWithLoad = shown.pageWithLoad;
        again.contentListSettings = shown.contentListSettings;
        again.dontCheckLoadPicturesOrSounds = shown.dontCheckLoadPicturesOrSounds;
        again.noAutoDownload = shown.noAutoDownload;
        again.lookForMissing = shown.lookForMissing;
        again.showPagesWhichGoToCurrent = shown.showPagesWhichGoToCurrent;
    }
    return again;
}

void PageScreen::keepWhatIsOpen() {
    m.editors.keepOpenBoxes();
    m.navigator.keepOpenBar();
}

void PageScreen::offerToScripts() {
    // These functions read view_ when they run, not when they are defined, so defining them once
    // is enough for later pages.
    m.sandbox.definePerRun("canvas", [this] { return m.sandbox.wrap(view_->imageContainer); });
    m.sandbox.definePerRun("canvasGroup", [this] { return m.sandbox.wrap(view_->containerShift); });
    m.sandbox.definePerRun("images", [this] { return Value(view_->images); });
    m.sandbox.definePerRun("baseLayer", [this] {
        return Value(m.lua.list({m.sandbox.wrap(view_->podlojka), m.sandbox.wrap(view_->podlojka2)}));
    });
}

void PageScreen::drawPodlojka(const Group& group) {
    // A new object rather than a cleared one: a draw or listener that still holds the old view
    // keeps it whole.
    view_ = std::make_shared<PageView>();
    view_->group = group;
    drawPanel(m, *view_);
}

bool PageScreen::drawPageFunc(const PageDrawArgs& args) {
    if (args.draw.gone()) return false;
    // A script of this page may show the next one before this draw is over.
    const std::shared_ptr<PageView> view = view_;
    view->id = m.book.id;
    view->args = args;
    if (m.book.canEdit && (args.options.lookForMissing || args.options.showPagesWhichGoToCurrent)) {
        view->report = m.check.lookForMissing();
    }

    chooseLook(m, *view);
    drawPanelPicture(m, view, isNight(m));
    drawScrollView(m, *view);
    drawTitle(m, *view);
    if (view->underFullscreenSetting && m.screen.landscape()) {
        refuseLandscape(m.screen, *view);
        // The refusal counts as a finished draw.
        return true;
    }
    // The order of these steps matters: drawCanvas raises the text block that drawText makes, and
    // drawAnnotation moves it.
    drawText(m, *view);
    drawCanvas(m, *view);
    if (view->id == kFirstPage) drawAnnotation(m, *view);
    if (!m.answers.nowLetsSelectImage()) drawPictureArea(m, view);
    drawControlsAndAnswers(view);

    // Taken out even if this draw does not scroll, so that an old share cannot be applied to a
    // later one.
    const auto readShare = std::exchange(readShare_, std::nullopt);
    if (args.scroll && !m.answers.nowLetsSelectImage()) {
        restoreScroll(
            *view, *args.scroll,
            readShare && readShare->page == view->id ? std::optional(readShare->share) : std::nullopt);
    }
    return true;
}

void PageScreen::restoreScroll(const PageView& view, Point scroll, std::optional<double> readShare) const {
    const ScrollView& scrollView = view.scrollView;
    // The share wins over the plain offset, and drawPageFunc passes it only if it was taken from
    // this same page.
    double y = readShare ? -*readShare * scrollView.scrollSize().height : scroll.y;
    // An offset beyond the end of a shorter draw would show nothing of it.
    if (y < 0) y = std::max(y, scrollView.clamped({0, y}).y);
    scrollView.scrollTo({.y = y});
}

void PageScreen::drawControlsAndAnswers(const std::shared_ptr<PageView>& view) {
    const bool reading = !m.book.canEdit;
    m.topControls.drawShowPageTopButtons(*view);
    if (!view->invert) m.topControls.sideMenuButton().setColor(kBlack);
    m.editors.drawPageTextEditor(view);

    view->answerGap = 0.05 * view->height;
    const std::vector<WidgetEntry> widgets = m.answers.createNewAnswersTable(view);

    // From here on the variables are as the page's calculations have left them.
    if (view->id != kFirstPage) {
        // Scrolling is locked for readers only, so an author can still reach the whole page. On
        // page 1 the variable is not looked at.
        view->scrollView.setLocked(reading && m.variables.isOn(sysvar::noScroll));
        if (m.book.isOpen()) m.storage.saveData(m.book.key(book_key::lastCalcSaved), 0);
    }
    if (const auto icon = m.variables.global(sysvar::right_icon).asText(); icon && reading) {
        m.topControls.drawRightMenuButton(*icon);
    }
    if (!widgets.empty()) {
        // Widget rows bring the first answer closer: on a panel 1000 high the gap falls from 50 to
        // 37.
        view->answerGap = 0.037 * view->height;
        view->widgetSpace = drawWidgetRows(m, *view, widgets);
    }
    // Comes last, when the gap and the height of the widget rows above the answers are settled.
    m.answers.drawAnswers(view);
}

}  // namespace moon
