#pragma once

#include <algorithm>

#include "core/screen_metrics.h"

namespace moon {

enum class MenuSide { Left, Right };

/// Where a side menu lies on the screen. The two menus mirror each other, so most lengths are
/// *depths*: distances from the menu's own edge of the screen.
struct DrawerGeometry {
    /// The share of the panel that shows when it is open, and of a finger's way that it follows.
    static constexpr double partOfScreenCoveredByMenu = 0.8;

    const ScreenMetrics& screen;
    MenuSide side;

    bool isRight() const { return side == MenuSide::Right; }
    /// The sign of x that leads from the menu's edge to the page.
    double inward() const { return isRight() ? -1 : 1; }
    double depthOf(double x) const { return isRight() ? screen.real_sw - x : x; }

    double menuWidth() const { return std::min(screen.real_sw, screen.sh); }
    double openDepth() const { return partOfScreenCoveredByMenu * menuWidth(); }
    double rowWidth() const { return (isRight() ? 0.6 : 0.8) * menuWidth(); }
    double rowHeight() const { return 0.075 * std::max(screen.real_sw, screen.sh); }

    /// The x of the panel's page-side edge when it reaches that far into the screen.
    double xAt(double depth) const { return depthOf(depth); }
};

}  // namespace moon
