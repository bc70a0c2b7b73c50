// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "shell/menus/right_menu.h"

namespace moon {

// Takes each call without drawing anything; `empty()` answers true, in step with a menu that holds
// no entries.
RightMenu::RightMenu(Main& m) : m(m) {}
void RightMenu::drawRightSideMenu(const Value& pageId) {}
void RightMenu::reset() {}
void RightMenu::redraw() {}
bool RightMenu::empty() const {
    return true;
}
void RightMenu::show() {}

}  // namespace moon
