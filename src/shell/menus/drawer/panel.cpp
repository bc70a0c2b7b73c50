/*
 * Builds the panel of a side menu in its closed position, for the drawer to move and dim. The x
 * origin of the menu group is the panel's page-side edge, so the body lies on the outer side of it
 * and the shadow falls on the page. Parts are added from back to front: dark field, background
 * strips, the right menu's picture, shadow, then the scrolling rows.
 */
#include "shell/menus/drawer/panel.h"

#include "core/main.h"
#include "core/ui/input_effects.h"
#include "core/ui/paint_values.h"
#include "engine/downloads.h"
#include "engine/variables.h"
#include "platform/display.h"

namespace moon {
namespace {

/// A strip as high as the screen between two distances from the panel's page-side edge. Positive
/// ones lie over the page, and the colours run that way.
Rect drawStrip(const DrawerGeometry& geometry, const Group& menu, double from, double to, Color fromColor,
               Color toColor) {
    // The centre is mirrored along with the colours: a strip from -400 to -200 is centred at -300
    // in the left menu and at 300 in the right one.
    const Direction inward = geometry.isRight() ? Direction::Left : Direction::Right;
    return Rect::create(menu, {.x = geometry.inward() * (from + to) / 2,
                               .width = to - from,
                               .height = geometry.screen.sh,
                               .anchor = anchor::kTop,
                               .fill = Gradient{fromColor, toColor, inward}});
}

/// The middle of the part of the panel that shows when it is open.
Point openCentre(const DrawerGeometry& geometry) {
    // The panel is wider than what shows: of a width of 400 only 320 comes into view, so the
    // centre lies 160 from the page-side edge, not 200.
    return {-geometry.inward() * geometry.openDepth() / 2, geometry.screen.sh / 2};
}

void drawBookPicture(Main& m, const DrawerGeometry& geometry, const Group& menu) {
    const auto link = m.variables.global(sysvar::menu_background).asText();
    if (!link || !isImageLink(*link)) return;

    const Size size{geometry.openDepth(), m.screen.sh};
    const Group holder = Group::create(menu);
    holder.setPosition(openCentre(geometry));
    const Rect standIn =
        Rect::create(holder, {.width = size.width, .height = size.height, .fill = Color::grey(0.5)});
    m.downloads.fetch(*link, holder, [=](const auto& file) {
        if (file && Image::create(holder, *file, {.width = size.width, .height = size.height}))
            standIn.remove();
    });
}

void drawRows(Main& m, const DrawerGeometry& geometry, const Group& menu, const MenuRows& rows,
              const RowBinder& bind) {
    const Point centre = openCentre(geometry);
    const ScrollView menuScroll = ScrollView::create(
        menu, {.x = centre.x, .y = centre.y, .width = geometry.openDepth(), .height = m.screen.sh});
    addScrollMenuListener(menuScroll);

    // Rows are stacked by their own extents above and below their origin. In a right menu 800 high
    // the gap is 16; two rows reaching 30 each way then sit at 46 and 122, and the scroll height
    // is 168.
    const double gap = geometry.isRight() ? 0.02 * m.screen.sh : 0;
    double bottom = 0;
    for (const MenuRow& row : rows) {
        if (row.circleButton) continue;
        const RowView view = (row.isPromo ? drawPromo : drawRow)(m, geometry, menuScroll, row);
        view.group.setPosition(menuScroll.width() / 2, bottom + gap + view.above);
        bottom = view.group.y() + view.below;
        // Promos and inactive rows take up space but get no tap handler from here.
        if (!row.isPromo && !row.inactive) bind(row, view);
    }
    menuScroll.setScrollHeight(bottom + gap);
}

}  // namespace

MenuPanel drawPanel(Main& m, const DrawerGeometry& geometry, const Group& parent, const MenuRows& rows,
                    const RowBinder& bind) {
    MenuPanel panel;
    // The fill is already half transparent, so the full alpha of 1 that the drawer sets darkens
    // the page by half.
    panel.blackField = Rect::create(parent, {.width = m.screen.real_sw,
                                             .height = m.screen.sh,
                                             .anchor = anchor::kTopLeft,
                                             .fill = kBlack.withAlpha(0.5),
                                             .alpha = 0});
    panel.blackField.setHitTestable(true);
    panel.blackField.swallowInput();

    panel.menu = Group::create(parent, {.x = geometry.xAt(0)});
    const double width = geometry.menuWidth();
    drawStrip(geometry, panel.menu, -width, -width / 2, kWhite, Color::grey(0.8));
    drawStrip(geometry, panel.menu, -width / 2, 0, Color::grey(0.8), Color::grey(0.6));
    if (geometry.isRight()) drawBookPicture(m, geometry, panel.menu);
    panel.menu_bg_shadow =
        drawStrip(geometry, panel.menu, 0, 0.04 * m.screen.sw, kBlack.withAlpha(0.6), kTransparent);
    // At depth 0 the shadow would already lie over the page's edge, so it starts invisible and
    // fades in with the dark field.
    panel.menu_bg_shadow.setAlpha(0);
    drawRows(m, geometry, panel.menu, rows, bind);
    return panel;
}

}  // namespace moon
