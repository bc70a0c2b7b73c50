#pragma once

#include <functional>
#include <memory>

#include "platform/timers.h"
#include "presentation/editors/palette/palette.h"
#include "presentation/page/page_view.h"

namespace moon {

struct Main;

struct PaletteOptions {
    /// Its origin is the panel's left edge, level with the bottom of the box.
    Group parent;
    std::shared_ptr<PageView> page;
    /// The buttons whose commands it uses are lighter.
    Answer answer;
    /// Must outlive the buttons.
    Timer& longPress;
    std::function<void(const PaletteButton&)> onPress;
};

/// Replaces the parent's children by the grid. Holding a button shows its help in place of pressing it.
void drawPaletteButtons(Main& m, const PaletteOptions& options);

/// The line that tells of the help, across the page's content. The caller gives it its y.
Text drawPaletteHint(const Main& m, const PageView& page);

}  // namespace moon
