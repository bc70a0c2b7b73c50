#pragma once

#include "shell/menus/drawer/drawer.h"

namespace moon {

class Answer;
class Value;

/// The right side menu, whose rows are the answers of the page that a book names in `side_menu`.
class RightMenu final : public Drawer {
public:
    explicit RightMenu(Main& m) : Drawer(m, MenuSide::Right) {}

    /// Builds the rows anew from the answers that the page offers now, and leaves the menu closed.
    /// Nil keeps the rows; a page that is missing or has no answers leaves no menu.
    void drawRightSideMenu(const Value& pageId);
    /// Leaves no menu, as leaving or restarting a book does.
    void reset();

    /// True when the book names no menu. One whose answers are all hidden opens as a bare panel.
    bool empty() const { return empty_; }

private:
    bool canSwipe() const override { return !empty_; }
    MenuRow rowOf(const Answer& answer) const;
    void take(const Answer& answer) const;

    bool empty_ = true;
};

}  // namespace moon
