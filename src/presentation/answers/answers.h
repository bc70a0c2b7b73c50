#pragma once

#include <memory>

#include "presentation/page/page_view.h"

namespace moon {

struct Main;

/// The answers of the page on show: their list, their buttons and their timers.
class Answers {
public:
    explicit Answers(Main& m);

    /// Builds the page's answer list and applies its page-load effects. Gives the widgets to show.
    std::vector<WidgetEntry> createNewAnswersTable(const std::shared_ptr<PageView>& view);
    /// Draws the list that was built last, below the text and the widget rows.
    void drawAnswers(const std::shared_ptr<PageView>& view);

    void clearAnswerObjs();
    void cancelUpdateTimers();

    /// The author's answers show arrows that move them, in place of their edit icons.
    bool movementMode = false;
    /// The author's image chooser takes the place of the list.
    bool nowLetsSelectImage = false;

private:
    Main& m;
};

}  // namespace moon
