#pragma once

namespace moon {

struct Main;

/// Shows a new reader how to swipe and, if the side menu is still unopened after a while, where it is.
void startTutorials(Main& m);

}  // namespace moon
