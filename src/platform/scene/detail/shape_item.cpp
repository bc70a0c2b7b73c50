/*
 * Turns a fill and a stroke into the brush and pen for painting. Plain colours and gradients
 * become brushes on request, while a tile brush is prepared in `setFill`, since it needs a picture
 * from the stage.
 */
#include "platform/scene/detail/shape_item.h"

#include <QPen>

#include "platform/scene/detail/stage.h"

namespace moon::detail {
namespace {

constexpr double kMaxStrokeWidth = 10'000;

QBrush gradientBrush(const Gradient& gradient, const QRectF& box) {
    const bool horizontal = gradient.direction == Direction::Right || gradient.direction == Direction::Left;
    const bool reversed = gradient.direction == Direction::Up || gradient.direction == Direction::Left;
    // The line always runs rightwards or downwards, and the colours swap ends instead. For `Left`,
    // `from` sits at the right edge.
    QLinearGradient line(box.topLeft(), horizontal ? box.topRight() : box.bottomLeft());
    line.setColorAt(reversed ? 1 : 0, toQt(gradient.from));
    line.setColorAt(reversed ? 0 : 1, toQt(gradient.to));
    return line;
}

QBrush tileBrush(const Tiles& tiles, Pictures& pictures) {
    const auto picture = pictures.load(tiles.file);
    if (!picture) return {};
    const auto side = [](double wanted, int own) {
        // Zero, negative and NaN all choose the picture's own size.
        return wanted > 0 ? within(wanted, 1, kMaxLength, 1) : own;
    };
    QBrush brush(picture->pixels);
    // The brush counts in decoded pixels, which may be fewer than the file's. A picture 5120 wide,
    // kept at 2560, needs a scale of 2 to tile at its own width.
    brush.setTransform(
        QTransform::fromScale(side(tiles.width, picture->size.width()) / picture->pixels.width(),
                              side(tiles.height, picture->size.height()) / picture->pixels.height()));
    return brush;
}

}  // namespace

void ShapeItem::setFill(const Fill& fill) {
    if (fill == fill_) return;
    fill_ = fill;
    const auto* tiles = std::get_if<Tiles>(&fill_);
    // Any other fill clears the old tiles, which releases their picture.
    tiles_ = tiles ? tileBrush(*tiles, stage().pictures) : QBrush();
    restyled();
}

Color ShapeItem::color() const {
    if (const auto* color = std::get_if<Color>(&fill_)) return *color;
    if (const auto* gradient = std::get_if<Gradient>(&fill_)) return gradient->from;
    return kWhite;
}

void ShapeItem::setStroke(Stroke stroke) {
    stroke.width = within(stroke.width, 0, kMaxStrokeWidth, stroke_.width);
    // `reshaped` and not `restyled`, because `ink` grows with the stroke's width.
    if (std::exchange(stroke_, stroke) != stroke) reshaped();
}

QBrush ShapeItem::brush() const {
    if (const auto* color = std::get_if<Color>(&fill_)) return toQt(*color);
    if (const auto* gradient = std::get_if<Gradient>(&fill_)) return gradientBrush(*gradient, box());
    QBrush brush = tiles_;
    // Moves the first tile to the box's top left corner. This changes a copy, so the offset does
    // not build up in `tiles_`.
    brush.setTransform(brush.transform() * QTransform::fromTranslate(box().left(), box().top()));
    return brush;
}

QPen ShapeItem::pen() const {
    // Qt draws a pen of width 0 as a line one pixel wide, so no stroke needs `NoPen`.
    if (stroke_.width == 0) return Qt::NoPen;
    return {toQt(stroke_.color), stroke_.width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin};
}

}  // namespace moon::detail
