/*
 * Shows one frame of a picture sheet, tinted and optionally outlined. create() loads the picture
 * and settles the frame and item sizes before anything joins the tree. paint() chooses how large a
 * rendition it needs, source() finds the frame's pixels, and rendered() keeps the last result, so
 * that repainting with the same rendition costs no new rendering.
 */
#include "platform/scene/detail/image_item.h"

#include "platform/scene/detail/painter.h"
#include "platform/scene/detail/stage.h"

namespace moon::detail {
namespace {

/// A picture that is larger on the screen is scaled as it is painted, and not ahead.
constexpr double kMaxPreparedSide = 4096;

// Negative and NaN sides become 0 and count as not given. The missing side keeps the proportions:
// 100 by 0 for a 400 by 200 frame gives 100 by 50.
QSizeF completed(Size wanted, QSizeF own) {
    const double width = toLength(wanted.width);
    const double height = toLength(wanted.height);
    if (width > 0 && height > 0) return {width, height};
    if (width > 0) return own * (width / own.width());
    if (height > 0) return own * (height / own.height());
    return own;
}

/// Halves a side while it stays above what is needed, since a transform samples only four pixels.
int reduced(int side, double needed) {
    // For a side of 1000 and a need of 300 this stops at 500, as 250 would be too few. A picture
    // that is to be enlarged keeps its side.
    while (side > 1) {
        const int half = side / 2;
        if (half < needed) break;
        side = half;
    }
    return side;
}

}  // namespace

ImageItem* ImageItem::create(const Group& parent, NodeKind kind, const ImageSheet& sheet, Size size) {
    const Item* group = Item::of(parent);
    const auto picture = group ? group->stage().pictures.load(sheet.file) : std::nullopt;
    if (!picture) return nullptr;
    const QSize wanted(sheet.frameWidth, sheet.frameHeight);
    // Bounding the frame by the picture leaves at least one column and one row, which source()
    // divides by.
    const QSize frameSize = wanted.isEmpty() ? picture->size : wanted.boundedTo(picture->size);
    auto* item = createItem<ImageItem>(parent, kind, sheet.file, *picture, frameSize);
    const QSizeF shown = completed(size, frameSize);
    if (item) item->resize(shown.width(), shown.height());
    return item;
}

ImageItem::ImageItem(Stage& stage, NodeKind kind, std::filesystem::path file, Picture picture,
                     QSize frameSize)
    : ShapeItem(stage, kind), file_(std::move(file)), picture_(std::move(picture)), frameSize_(frameSize) {}

void ImageItem::setFrame(int frame) {
    // Only whole frames count: a picture 100 wide with frames of 30 has 3 columns. A number out of
    // range keeps the present frame.
    if (frame == frame_ || frame < 0 || frame >= columns() * rows()) return;
    frame_ = frame;
    restyled();
}

void ImageItem::paint(const Canvas& canvas) const {
    QPainter& painter = canvas.painter;
    const QTransform transform = painter.worldTransform();
    // The lengths of the transformed unit vectors give device pixels per unit, also when the item
    // is turned.
    const QSizeF pixels(size().width() * std::hypot(transform.m11(), transform.m12()),
                        size().height() * std::hypot(transform.m21(), transform.m22()));
    const QColor tint = toQt(color());
    const double opacity = painter.opacity();
    // rgb() drops the tint's alpha, which goes into the painter's opacity instead, so a fade needs
    // no new rendition.
    Rendition rendition{.source = source(), .tint = tint.rgb()};

    painter.setOpacity(opacity * tint.alphaF());
    if (canvas.upright() && !canvas.inMotion &&
        std::max(pixels.width(), pixels.height()) <= kMaxPreparedSide) {
        // Rendered at its exact size on the screen and drawn on whole pixels without a transform,
        // which is why mirroring must go into the rendition. The minimum of 1 keeps a tiny image
        // from rounding to nothing.
        rendition.size = pixels.toSize().expandedTo({1, 1});
        rendition.mirrorX = transform.m11() < 0;
        rendition.mirrorY = transform.m22() < 0;
        painter.resetTransform();
        painter.drawImage(transform.mapRect(box()).topLeft().toPoint(), rendered(rendition));
        painter.setWorldTransform(transform);
    } else {
        // Halving keeps the rendition steady while the scale changes: needs of 300 and 280 both
        // take 500 from 1000, and the painter's transform does the rest.
        rendition.size = {reduced(rendition.source.width(), pixels.width()),
                          reduced(rendition.source.height(), pixels.height())};
        painter.drawImage(box(), rendered(rendition));
    }
    // Restored before the outline, which the tint's alpha must not fade.
    painter.setOpacity(opacity);

    if (stroke().width == 0) return;
    painter.setPen(pen());
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box());
}

QRect ImageItem::source() const {
    const int column = frame_ % columns();
    const int row = frame_ / columns();
    const QPointF corner(column * frameSize_.width(), row * frameSize_.height());
    const QSizeF kept = picture_.pixels.size();
    // The pixels kept may differ in size from the picture: if 4000 by 2000 is kept as 2000 by
    // 1000, a frame at 1000 starts at pixel 500.
    const auto toPixels =
        QTransform::fromScale(kept.width() / picture_.size.width(), kept.height() / picture_.size.height());
    return toPixels.mapRect(QRectF(corner, frameSize_)).toAlignedRect() & picture_.pixels.rect();
}

const QImage& ImageItem::rendered(const Rendition& rendition) const {
    // Holds one rendition, so the returned reference shows other pixels after a call with a
    // different one.
    if (rendition != rendition_) {
        rendered_ = stage().pictures.render(picture_, rendition);
        rendition_ = rendition;
    }
    return rendered_;
}

}  // namespace moon::detail
