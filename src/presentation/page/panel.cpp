/*
 * Builds the sheet behind a page: drawPanel creates two rectangles in the view's group, and
 * drawPanelPicture lays one background over the first of them. drawPanel has to come first,
 * because cover copies the position of podlojka and the width and height that drawPanel stores in
 * the view. Each choice of background ends in cover, which keeps the current one in
 * view.whitePage, so that a later one replaces it.
 */
#include "presentation/page/panel.h"

#include "core/main.h"
#include "core/profile.h"
#include "core/screen_metrics.h"
#include "core/ui/interface_kit.h"
#include "engine/downloads.h"
#include "engine/open_book.h"
#include "engine/variables.h"
#include "platform/scene/transitions.h"

namespace moon {
namespace {

constexpr Milliseconds kFadeInTime = 300ms;
constexpr double kFaintPicture = 0.25;

// A reader's panel takes 0.97 of the screen height. With canEdit it is 0.97 - 0.065 = 0.905, and
// with the expanded bar 0.8725.
double heightShare(const Main& m) {
    constexpr double kWhole = 0.97;
    constexpr double kAuthorsBar = 0.065;
    constexpr double kExpandedBar = 0.0325;
    if (!m.book.canEdit) return kWhole;
    return kWhole - kAuthorsBar - (m.profile.expandScrollPanel() ? kExpandedBar : 0);
}

Color panelColor(const Variables& variables) {
    const Value list = variables.global(sysvar::base_layer_color);
    // A component that is no number from 0 to 1 counts as 1, so 0.2, 7, 0.4 becomes 0.2, 1, 0.4.
    const auto component = [&](int position) { return validColorNumber(list[position]).value_or(1); };
    return {component(1), component(2), component(3), panelOpacity(variables)};
}

void cover(Main& m, PageView& view, const Shape& picture, double alpha) {
    // Leaving before the removal keeps the earlier background when the new picture could not be
    // created.
    if (!picture) return;
    view.whitePage.remove();
    view.whitePage = picture;
    picture.setPosition(view.podlojka.position());
    picture.setSize(view.width, view.height);
    picture.setAlpha(alpha);
    picture.toBack();
    // The panel goes to the back after the picture, which leaves the picture directly above it and
    // below everything else in the group.
    view.podlojka.toBack();
    if (view.args.options.isDemoPage) fadeIn(m, picture);
}

void coverWithParchment(Main& m, PageView& view) {
    cover(m, view, m.zr_interface.newImage(view.group, "bg2.jpg"), kFaintPicture);
}

void coverWithLink(Main& m, const std::shared_ptr<PageView>& view, const std::string& link, double alpha) {
    m.downloads.fetchBackground(link, view->group, [&m, view, alpha](const auto& file) {
        if (file) cover(m, *view, Image::create(view->group, *file), alpha);
    });
    // Asked after the fetch, so the parchment is skipped if a background is there already, be it
    // from an earlier call or from a callback that has run by now.
    if (!view->whitePage) coverWithParchment(m, *view);
}

}  // namespace

std::optional<double> validColorNumber(const Value& value) {
    const auto number = value.asNumber();
    return number && *number >= 0 && *number <= 1 ? number : std::nullopt;
}

double panelOpacity(const Variables& variables) {
    return validColorNumber(variables.global(sysvar::base_layer_alpha)).value_or(1);
}

void drawPanel(Main& m, PageView& view) {
    const ScreenMetrics& screen = m.screen;
    const double share = heightShare(m);
    const double besideColumn = screen.real_sw - screen.sw;
    view.width = 0.95 * screen.sw + 0.75 * besideColumn;
    view.height = share * screen.sh;

    RectOptions sheet{.x = screen.sw / 2,
                      .y = screen.sh * (share + 0.02) / 2,
                      .width = view.width,
                      .height = view.height,
                      .fill = panelColor(m.variables)};
    view.podlojka = Rect::create(view.group, sheet);

    sheet.width = 0.95 * screen.sw + 0.2 * besideColumn;
    sheet.fill = Gradient{kTransparent, kBlack, Direction::Left};
    // The twin reuses the centre and height of the first sheet and starts out invisible.
    sheet.alpha = 0;
    view.podlojka2 = Rect::create(view.group, sheet);
}

void drawPanelPicture(Main& m, const std::shared_ptr<PageView>& view, bool night) {
    const std::string background = m.variables.global(sysvar::background).asText().value_or("");
    if (night) {
        cover(m, *view, Rect::create(view->group, {.fill = kBlack}), 0.8);
    } else if (background.ends_with(".jpg") || background.ends_with(".png")) {
        coverWithLink(m, view, background, 1);
    } else if (const auto& pageImg = view->args.customs.pageImg) {
        m.variables.setGlobal(sysvar::background, {});
        coverWithLink(m, view, *pageImg, kFaintPicture);
    } else {
        coverWithParchment(m, *view);
    }
}

void fadeIn(Main& m, const Node& node) {
    m.transitions.from(node, {.time = kFadeInTime, .alpha = 0});
}

}  // namespace moon
