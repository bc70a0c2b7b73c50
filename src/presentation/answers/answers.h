#pragma once

#include <memory>
#include <vector>

#include "presentation/page/page_view.h"

namespace moon {

struct AnswerDraw;
struct Main;

/// The answers of the page on show: their list (`list/`), their buttons (`button/`), what a tap does
/// (`tap/`) and what goes by the clock (`clock/`).
class Answers {
public:
    explicit Answers(Main& m);
    ~Answers();

    /// Builds the page's answer list and applies its page-load effects. Gives the widgets to show.
    std::vector<WidgetEntry> createNewAnswersTable(const std::shared_ptr<PageView>& view);
    /// Draws the list that was built last, below the text and the widget rows: at once on a page that
    /// comes in instantly, else one entry after another.
    void drawAnswers(const std::shared_ptr<PageView>& view);

    /// Empties the list of buttons that scripts see as `answers_objects`.
    void clearAnswerObjs();
    void cancelUpdateTimers();

    /// The author's image chooser takes the place of every page's list, until it is closed or the
    /// book is left. A reader never sees it.
    bool nowLetsSelectImage() const;
    void openImageChooser();
    void closeImageChooser();

    /// The author's answers show arrows that move them, in place of their edit icons.
    bool movementMode = false;

private:
    void drawNewAnswer(const std::shared_ptr<AnswerDraw>& draw, int position);

    struct Parts;
    Main& m;
    std::unique_ptr<Parts> parts_;
};

}  // namespace moon
