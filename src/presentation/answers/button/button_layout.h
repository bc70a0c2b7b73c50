#pragma once

#include "core/screen_metrics.h"
#include "platform/scene/geometry.h"

// Where answer buttons stand. All places are in the coordinates of the page's content.
namespace moon {

struct AnswerListEntry;

/// A reader's cards stand in a column or in the middle. Everything else is a row.
enum class Lane { Row, Left, Right, Middle };

/// What a button keeps room for at its right end.
enum class Trailer { None, PriceOrCountdown, ReplyIcon, EditIcon };

/// All of an entry that its geometry depends on.
struct ButtonShape {
    Lane lane = Lane::Row;
    Trailer trailer = Trailer::None;
    /// A reader's plain comment, which is set closer to its neighbours.
    bool tight = false;
    bool spacer = false;
    /// A like, a dislike or a review, which a fullscreen page keeps below its lower edge.
    bool rating = false;

    bool isColumn() const { return lane == Lane::Left || lane == Lane::Right; }
};

ButtonShape shapeOf(const AnswerListEntry& entry, bool canEdit);

/// All of a page that the geometry of its buttons depends on.
struct AnswerArea {
    ScreenMetrics screen;
    /// The page's panel.
    Size panel;
    /// The height of the widget rows under the text.
    double widgetSpace = 0;
    /// The gap above the first answer.
    double gap = 0;
    /// A reader's page under the book's fullscreen setting.
    bool fullscreen = false;
    bool firstPage = false;
};

/// A horizontal extent.
struct Span {
    double x = 0;
    double width = 0;
};

struct ButtonSpans {
    Span caption;
    Span plate;
};

ButtonSpans spansOf(const ButtonShape& shape, const AnswerArea& area);

/// Gives the buttons of one page their places, in the order in which they are drawn: downwards from
/// the text, in two columns, or on a fullscreen page upwards from the bottom of the screen.
class AnswerFlow {
public:
    explicit AnswerFlow(const AnswerArea& area) : area_(area) {}

    const AnswerArea& area() const { return area_; }

    /// Takes the room for the next button and gives the top of its caption.
    double place(const ButtonShape& shape, double captionHeight, double textBottom);

private:
    double placeInColumn(const ButtonShape& shape, double captionHeight, double textBottom);
    double topOf(const ButtonShape& shape, double captionHeight, double textBottom, double taken) const;
    bool isStacked(const ButtonShape& shape) const;

    AnswerArea area_;
    /// How much room the rows and each column have taken so far.
    double prevTextHeight_ = area_.gap;
    double leftAnswersHeight_ = prevTextHeight_;
    double rightAnswersHeight_ = prevTextHeight_;
    /// The stack has ended, and the list goes on below the screen.
    bool reverseOrderForFullscreen_ = false;
};

}  // namespace moon
