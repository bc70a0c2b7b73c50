#pragma once

#include <functional>

#include "shell/menus/drawer/row_view.h"

namespace moon {

/// What shows of a side menu while it is out. The handles are gone until it is drawn.
struct MenuPanel {
    /// Dims the page, and keeps all input from it.
    Rect blackField;
    /// The sliding part. Its origin is the top of its page-side edge.
    Group menu;
    Rect menu_bg_shadow;
};

/// Given each row that can be tapped, to attach its listeners.
using RowBinder = std::function<void(const MenuRow& row, const RowView& view)>;

/// Draws the panel with its rows, closed.
MenuPanel drawPanel(Main& m, const DrawerGeometry& geometry, const Group& parent, const MenuRows& rows,
                    const RowBinder& bind);

}  // namespace moon
