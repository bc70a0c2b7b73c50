/*
 * Draws the corner icons of a page and connects them to the side menus and the back key. Each page
 * show installs the same back handler and a new left icon. The right icon arrives through a
 * download callback, tied to the page that was showing when the fetch began.
 */
#include "authoring/top_controls.h"

#include "authoring/leaving.h"
#include "authoring/navigator/navigator.h"
#include "core/core.h"
#include "core/main.h"
#include "core/ui/input_effects.h"
#include "engine/downloads.h"
#include "engine/pipeline.h"
#include "presentation/page/page_view.h"
#include "shell/menus/left_menu.h"
#include "shell/menus/right_menu.h"

namespace moon {
namespace {

/// An icon of that side in the page's top left corner. In landscape the corner lies outside the column.
ImageOptions inLeftCorner(const ScreenMetrics& screen, double side) {
    // With side 40, swx 4, real_sw 800 and sw 400, x is 20 + 12 - 140 = -108, left of the column.
    return {.x = side / 2 + 3 * screen.swx - 0.35 * (screen.real_sw - screen.sw),
            .y = side / 2 + 2 * screen.swx,
            .width = side,
            .height = side};
}

double iconSide(const ScreenMetrics& screen) {
    return 0.111 * screen.sm;
}

}  // namespace

TopControls::TopControls(Main& m) : inStoryBackButtonFunction([&m] { stepBack(m); }), m(m) {}

void TopControls::drawShowPageTopButtons(const PageView& view) {
    m.back.install(inStoryBackButtonFunction);

    const bool guided = m.run.FIRSTLAUNCH && !m.edition.SINGLE_BOOK_MODE;
    sideMenuButton_ = m.zr_interface.newImage(view.group, guided ? "sidemenu.png" : "settings-md.png",
                                              inLeftCorner(m.screen, 0.9 * iconSide(m.screen)));
    click(m.timers, sideMenuButton_);
    sideMenuButton_.onTap([this] { m.side_menu.show(); });

    if (m.book.canEdit) m.navigator.drawBottomBar(view);
}

void TopControls::drawRightMenuButton(const std::string& link) {
    const Group page = m.pipeline.view();
    if (!page) return;
    // Removed before the fetch, so a failed download leaves no icon rather than the previous one.
    rightMenuButton_.remove();
    m.downloads.fetch(link, page, [this, page](const auto& file) {
        if (!file) return;
        ImageOptions place = inLeftCorner(m.screen, iconSide(m.screen));
        // Mirrors the centre across the column: -108 in a column of 400 becomes 508.
        place.x = m.screen.sw - place.x;
        rightMenuButton_ = Image::create(page, *file, place);
        click(m.timers, rightMenuButton_);
        rightMenuButton_.onTap([this] {
            // Checked at the tap, so a menu filled after drawing still opens.
            if (!m.right_side_menu.empty()) m.right_side_menu.show();
        });
    });
}

void TopControls::homeButtonFunction() {
    goHome(m);
}

}  // namespace moon
