// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "presentation/answers/answers.h"

namespace moon {

Answers::Answers(Main& m) : m(m) {}
// The table is empty for every view, so its callers get no widgets to draw from it.
std::vector<WidgetEntry> Answers::createNewAnswersTable(const std::shared_ptr<PageView>& view) {
    return {};
}
void Answers::drawAnswers(const std::shared_ptr<PageView>& view) {}
void Answers::clearAnswerObjs() {}
void Answers::cancelUpdateTimers() {}

}  // namespace moon
