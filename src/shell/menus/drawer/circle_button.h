#pragma once

#include "platform/scene/group.h"
#include "shell/menus/drawer/geometry.h"
#include "shell/menus/menu_row.h"

namespace moon {

struct Main;

/// Draws the row as a round button in the screen's bottom right corner, which answers every tap.
Group drawCircleButton(Main& m, const DrawerGeometry& geometry, const Group& parent, const MenuRow& row);

/// The box around the row's round button on the screen, where it rests.
Bounds circleButtonBounds(const DrawerGeometry& geometry, const MenuRow& row);

}  // namespace moon
