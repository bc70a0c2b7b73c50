#pragma once

#include <memory>
#include <optional>

#include "presentation/page/page_view.h"

// The sheet on which a page is written.
namespace moon {

class Variables;
struct Main;

/// The value when it is a number from 0 to 1.
std::optional<double> validColorNumber(const Value& value);

/// How opaque the book wants its panel.
double panelOpacity(const Variables& variables);

/// Draws the panel and its gradient twin into the view's group.
void drawPanel(Main& m, PageView& view);

/// Lays the night's black, the book's picture or the parchment over the panel. The parchment stands
/// in for a picture until that has been downloaded.
void drawPanelPicture(Main& m, const std::shared_ptr<PageView>& view, bool night);

/// The fade with which a part of a page appears.
void fadeIn(Main& m, const Node& node);

}  // namespace moon
