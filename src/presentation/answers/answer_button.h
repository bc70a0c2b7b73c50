#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/id_source.h"
#include "platform/scene/image.h"
#include "presentation/answers/answer_list.h"
#include "presentation/answers/button/button_layout.h"

namespace moon {

/// What the buttons of one page draw share. Their listeners and timers keep it alive.
struct AnswerDraw {
    std::shared_ptr<PageView> page;
    AnswerList list;
    AnswerFlow flow;
    /// On a page with an `update`: whether each entry's conditions held when it was drawn.
    std::vector<bool> currentConditions;

    const Owner& owner() const { return page->args.draw; }
    /// True once the page has begun to leave or has been drawn again.
    bool ended() const { return owner().gone(); }
};

/// A book's picture on a plate, and where it rests between presses.
struct PlateImage {
    Image image;
    double oldX = 0;
};

/// One drawn entry. Its nodes lie in the page's content and go with it; one that the entry does not
/// call for is a gone handle.
struct AnswerButton {
    std::shared_ptr<AnswerDraw> draw;
    /// In the list, from 1. In author mode a `regular` entry has the same position in its page.
    int position = 0;
    WorkId buttonId = WorkId::None;

    /// The entry's own text, or the default one, without anything that the caption adds.
    std::string real_text;

    Rect plate;
    /// Stands by the middle of its top edge.
    Text caption;
    Text dropShadow;
    /// Shows under the plate while it is pressed.
    Image shadow;

    PlateImage bgImage;
    PlateImage image;
    PlateImage icon;
    Image topIcon;

    Image editIcon;
    Image replyIcon;

    AnswerListEntry& entry() const { return draw->list.entries[static_cast<std::size_t>(position - 1)]; }
    const Answer& answer() const { return entry().answer; }
    PageView& page() const { return *draw->page; }

    double plateRight() const { return plate.x() + plate.width() / 2; }

    /// Changes the caption together with its drop shadow.
    void setCaption(std::string_view text) const;
    void captionToFront() const;
};

using SharedButton = std::shared_ptr<AnswerButton>;

/// The page that was left for this one, or page 1.
PageRef previousPageOf(const PageView& view);

/// Gives a drop shadow the text of its caption and its place just behind it.
void updateDropShadow(const Text& dropShadow, const Text& caption);

}  // namespace moon
