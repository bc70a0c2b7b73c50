#pragma once

#include <memory>

namespace moon {

struct Main;
struct PageView;

/// Draws the pencil that opens a box over the page's text, and the icon that saves it. The editor
/// goes with the page.
void addPageTextEditor(Main& m, const std::shared_ptr<PageView>& view);

}  // namespace moon
