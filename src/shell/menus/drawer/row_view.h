#pragma once

#include "platform/scene/shapes.h"
#include "shell/menus/drawer/geometry.h"
#include "shell/menus/menu_row.h"

namespace moon {

struct Main;

/// A drawn row. Its group's origin is the centre of its background.
struct RowView {
    Group group;
    Rect background;
    /// The opacity of the background while the row is left alone.
    double restingAlpha = 0;
    /// How far the row reaches above and below its origin.
    double above = 0;
    double below = 0;
};

/// These only draw. What a tap does is the drawer's business, or for a promo row that of its tiles.
RowView drawRow(Main& m, const DrawerGeometry& geometry, const Group& parent, const MenuRow& row);
RowView drawPromo(Main& m, const DrawerGeometry& geometry, const Group& parent, const MenuRow& row);

/// The row's bundle picture in the menus' dark tint; a gone handle when it has none.
Node drawShippedIcon(Main& m, const Group& parent, const MenuRow& row, double size);

}  // namespace moon
