// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "authoring/navigator/navigator.h"

namespace moon {

Navigator::Navigator(Main& m) : m(m) {}
void Navigator::drawBottomBar(const PageView& view) {}

}  // namespace moon
