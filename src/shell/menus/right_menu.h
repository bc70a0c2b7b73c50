#pragma once

#include "script/value.h"

namespace moon {

struct Main;

/// The right side menu, which a book builds from one of its pages.
class RightMenu {
public:
    explicit RightMenu(Main& m);

    void drawRightSideMenu(const Value& pageId);
    /// Empties the menu and drops its layouts, as leaving or restarting a book does.
    void reset();
    void redraw();
    bool empty() const;
    void show();

private:
    Main& m;
};

}  // namespace moon
