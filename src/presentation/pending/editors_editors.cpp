// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "presentation/editors/editors.h"

namespace moon {

Editors::Editors(Main& m) : m(m) {}
void Editors::drawPageTextEditor(const std::shared_ptr<PageView>& view) {}
// Returns a callable with an empty body, not an empty callback.
Callback Editors::attachAnswerEditor(const std::shared_ptr<AnswerButton>& button) {
    return [] {};
}
// Neither callback is called, so nothing is saved or cancelled through them.
void Editors::openLetterEditor(const std::string& text, std::function<void(const std::string&)> onSave,
                               Callback onCancel) {}
void Editors::cancelFixEditGroupTimers() {}

}  // namespace moon
