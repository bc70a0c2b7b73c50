// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "authoring/publishing.h"

namespace moon {

// Keeps the reference to `Main` and gives each of the author's actions an empty body that does
// nothing.
Publishing::Publishing(Main& m) : m(m) {}
void Publishing::changeStateFunction() {}
void Publishing::renameFunction() {}
void Publishing::copyFunction() {}
void Publishing::deleteMyQuestFunction() {}

}  // namespace moon
