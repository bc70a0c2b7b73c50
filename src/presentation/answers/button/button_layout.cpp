/*
 * Computes where buttons stand, without drawing them. `shapeOf` reduces an entry to what geometry
 * needs, `spansOf` turns that into horizontal extents, and `AnswerFlow::place` gives the vertical
 * place. The flow keeps running totals of the room taken, so `place` must be called once for each
 * button, in drawing order. A fullscreen page stacks upwards until the first rating, and from
 * there the list runs downwards below the screen.
 */
#include "presentation/answers/button/button_layout.h"

#include <algorithm>

#include "presentation/answers/answer_list.h"

namespace moon {
namespace {

// Shares of the panel's height.
constexpr double kGap = 0.05;
constexpr double kTightGap = 0.025;
constexpr double kTightRise = 0.0125;

/// The share of the screen's height from which a fullscreen page stacks its answers.
constexpr double kStackBottom = 0.95;

/// In layout units.
constexpr double kColumnMargin = 2.5;
constexpr double kColumnTrailer = 17;

Lane laneOf(const Answer& answer) {
    if (answer.has(field::left_answer)) return Lane::Left;
    if (answer.has(field::right_answer)) return Lane::Right;
    return answer.has(field::middle_answer) ? Lane::Middle : Lane::Row;
}

Trailer trailerOf(const AnswerListEntry& entry) {
    // A price or countdown wins over the reply icon when an entry calls for both.
    if (entry.answer.has(field::costV2) || entry.inactiveTimer) return Trailer::PriceOrCountdown;
    const bool isShort = entry.kind == EntryKind::WriteReview || entry.kind == EntryKind::TrueComment;
    return isShort ? Trailer::ReplyIcon : Trailer::None;
}

bool isRating(const AnswerListEntry& entry) {
    using enum EntryKind;
    return entry.review() || entry.kind == Like || entry.kind == SuperLike ||
           entry.kind == SuperLikeCreated || entry.kind == Dislike;
}

// A price takes its room from the caption's right end alone, since the centre moves by half of the
// lost width: with W = 400 and swx = 4 the caption runs from 40 to 260, not to 360. The edit icon
// slides the whole plate left instead.
ButtonSpans rowSpans(Trailer trailer, double W, double swx) {
    const double middle = W / 2;
    switch (trailer) {
        case Trailer::PriceOrCountdown:
            return {{middle - 12.5 * swx, 0.8 * W - 25 * swx}, {middle, 0.85 * W}};
        case Trailer::ReplyIcon:
            return {{middle - 5 * swx, 0.8 * W - 10 * swx}, {middle - 5 * swx, 0.85 * W - 10 * swx}};
        case Trailer::EditIcon:
            return {{middle - 3 * swx, 0.8 * W - 5.5 * swx}, {middle - 3 * swx, 0.85 * W}};
        case Trailer::None: break;
    }
    return {{middle, 0.8 * W}, {middle, 0.85 * W}};
}

// With W = 400 and swx = 4 a left caption is centred at 110 and runs from 30 to 190; a price cuts
// it to 30 to 122. Other trailers take no room here.
ButtonSpans columnSpans(const ButtonShape& shape, double W, double swx) {
    const double width = 0.4 * W;
    const double shift = width / 2 + kColumnMargin * swx;
    const double x = W / 2 + (shape.lane == Lane::Left ? -shift : shift);
    const double trailer = shape.trailer == Trailer::PriceOrCountdown ? kColumnTrailer * swx : 0;
    return {{x - trailer / 2, width - trailer}, {x, 0.41 * W}};
}

}  // namespace

ButtonShape shapeOf(const AnswerListEntry& entry, bool canEdit) {
    // For an author the lane and the flags keep their defaults, so each entry is a plain row.
    if (canEdit) return {.trailer = Trailer::EditIcon};
    return {.lane = laneOf(entry.answer),
            .trailer = trailerOf(entry),
            .tight = entry.isPlainComment(),
            .spacer = entry.isSpacer(),
            .rating = isRating(entry)};
}

ButtonSpans spansOf(const ButtonShape& shape, const AnswerArea& area) {
    const double W = area.panel.width;
    if (shape.isColumn()) return columnSpans(shape, W, area.screen.swx);
    ButtonSpans spans = rowSpans(shape.trailer, W, area.screen.swx);
    if (shape.lane == Lane::Middle) {
        spans.caption.width = 0.65 * W;
        spans.plate.width = 0.7 * W;
    }
    return spans;
}

double AnswerFlow::place(const ButtonShape& shape, double captionHeight, double textBottom) {
    if (shape.isColumn()) return placeInColumn(shape, captionHeight, textBottom);

    double top = topOf(shape, captionHeight, textBottom, prevTextHeight_);
    // The first rating ends the stack: it goes just below the screen, and the flag makes
    // `isStacked` false for everything after it.
    if (shape.rating && isStacked(shape)) {
        top = prevTextHeight_ = area_.screen.sh + area_.screen.shx;
        reverseOrderForFullscreen_ = true;
    }
    prevTextHeight_ += captionHeight + (shape.tight ? kTightGap : kGap) * area_.panel.height;
    // A row lies across both columns, so they resume level beneath it.
    leftAnswersHeight_ = rightAnswersHeight_ = prevTextHeight_;
    return top;
}

double AnswerFlow::placeInColumn(const ButtonShape& shape, double captionHeight, double textBottom) {
    double& taken = shape.lane == Lane::Left ? leftAnswersHeight_ : rightAnswersHeight_;
    const double top = topOf(shape, captionHeight, textBottom, taken);
    taken += captionHeight + kGap * area_.panel.height;
    // The next row clears the longer column: with totals of 80 and 120 it starts from 120.
    prevTextHeight_ = std::max(prevTextHeight_, taken);
    return top;
}

double AnswerFlow::topOf(const ButtonShape& shape, double captionHeight, double textBottom,
                         double taken) const {
    // Counted from the bottom: with `sh` 800, 10 taken and a caption 50 high, the top is at 700.
    if (isStacked(shape)) return kStackBottom * area_.screen.sh - captionHeight - taken;
    if (area_.fullscreen && area_.firstPage) return taken;
    const double rise = shape.tight && !shape.isColumn() ? kTightRise * area_.panel.height : 0;
    return textBottom + area_.widgetSpace + taken - rise;
}

bool AnswerFlow::isStacked(const ButtonShape& shape) const {
    return area_.fullscreen && !reverseOrderForFullscreen_ && !shape.spacer;
}

}  // namespace moon
