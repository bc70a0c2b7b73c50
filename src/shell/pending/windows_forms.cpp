// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "shell/forms/forms.h"

namespace moon {

// Takes each request for a window and returns at once; no form opens and `form` is ignored.
Forms::Forms(Main& m) : m(m) {}
void Forms::showAuthWindow() {}
void Forms::showLoginWindow(AccountForm form) {}
void Forms::showSearchWindow() {}
void Forms::showRenameWindow() {}

}  // namespace moon
