#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/menus/left_menu.h"
#include "shell/menus/right_menu.h"
#include "support/app/test_app.h"

// The side menus, as a person works them in portrait.
namespace moon::test {

inline void swipeLeftMenuOpen(TestApp& app) {
    app.drag({20, 600}, {500, 600});
}

inline void swipeRightMenuOpen(TestApp& app) {
    app.drag({710, 600}, {200, 600});
}

/// Opens the left menu and taps a row, then each of the rows and dialog answers that follow.
inline void choose(TestApp& app, const std::vector<std::string_view>& path) {
    swipeLeftMenuOpen(app);
    for (const std::string_view text : path) app.tap(text);
}

inline bool isOpen(const Drawer& menu) {
    return menu.state() == Drawer::State::Shown;
}

/// The texts of the open menu, from the top down.
std::vector<std::string> menuTexts(const TestApp& app);

}  // namespace moon::test
