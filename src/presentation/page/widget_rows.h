#pragma once

#include <vector>

#include "presentation/page/page_view.h"

namespace moon {

struct Main;

/// Draws the widgets five to a row, under the page text, and gives the height that they take.
double drawWidgetRows(Main& m, const PageView& view, const std::vector<WidgetEntry>& widgets);

}  // namespace moon
