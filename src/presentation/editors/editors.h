#pragma once

#include <memory>

#include "platform/timers.h"
#include "presentation/page/page_view.h"

namespace moon {

struct Main;

/// Editing in place: the page text, an answer, a review.
class Editors {
public:
    explicit Editors(Main& m);

    /// Draws the pencil and the save icon of the page text, and sets `PageView::editIcon`.
    void drawPageTextEditor(const std::shared_ptr<PageView>& view);

    void openLetterEditor(const std::string& text, std::function<void(const std::string&)> onSave,
                          Callback onCancel);

    void cancelFixEditGroupTimers();

private:
    Main& m;
};

}  // namespace moon
