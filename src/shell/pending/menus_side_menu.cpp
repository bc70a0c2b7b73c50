// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "shell/menus/left_menu.h"

namespace moon {

// Holds the reference to `Main` and takes each call, layout changes included, without drawing or
// storing anything.
LeftMenu::LeftMenu(Main& m) : m(m) {}
void LeftMenu::applyLayout(MenuLayout layout) {}
void LeftMenu::stackLayout() {}
void LeftMenu::redraw() {}
void LeftMenu::show() {}
void LeftMenu::hide() {}

}  // namespace moon
