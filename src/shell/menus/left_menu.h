#pragma once

#include <optional>
#include <string>

#include "shell/menus/drawer/drawer.h"
#include "shell/menus/layouts.h"

namespace moon {

/// The left side menu, with the app's commands. Each screen applies the layout that suits it, and
/// some rows lead on to a sub-layout and back.
class LeftMenu final : public Drawer {
public:
    explicit LeftMenu(Main& m) : Drawer(m, MenuSide::Left) {}

    /// Nothing before the first screen.
    std::optional<MenuLayout> layout() const { return layout_; }

    /// Fills the menu with the layout's rows, and leaves it closed. The single-book edition takes
    /// its one layout in place of any other.
    void applyLayout(MenuLayout layout);
    /// Applies the present layout again, so that the rows show current values.
    void redraw();
    /// Remembers the present layout as the one to which a sub-layout goes back.
    void stackLayout() { previosLayout = layout_; }

    /// Opens the menu with the sub-layout, unless it has that one already.
    void showSubLayout(MenuLayout layout);
    /// For a row: closes the menu first, and does the same once it has gone.
    void switchToSubLayout(MenuLayout layout);
    /// Closes the menu, and opens it again with `previosLayout`.
    void returnPreviousLayoutFunc();

    std::optional<MenuLayout> previosLayout;
    /// The field to sort the author's books by, while the direction is being chosen.
    std::string sortField;

private:
    bool canSwipe() const override;
    void keepList() override { keptLayout_ = layout_; }
    void restoreList() override;
    void fill(MenuLayout layout);

    std::optional<MenuLayout> layout_;
    /// The layout that was out when a relayout began: what the reader chose, such as a list of
    /// genres, outlasts the screen beneath being drawn again.
    std::optional<MenuLayout> keptLayout_;
};

}  // namespace moon
