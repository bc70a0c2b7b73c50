#pragma once

#include <memory>

#include "presentation/page/page_view.h"

namespace moon {

struct Main;

/// Sizes the picture area, fills it with the page's pictures and moves the text below them. The
/// pictures appear in the order of their answers, so one that is being downloaded holds up the rest.
void drawPictureArea(Main& m, const std::shared_ptr<PageView>& view);

}  // namespace moon
