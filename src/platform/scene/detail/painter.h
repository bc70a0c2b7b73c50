#pragma once

#include <QImage>
#include <QPainter>

namespace moon::detail {

class Stage;

/// What an item paints on. The painter already has the item's transform and opacity.
struct Canvas {
    QPainter& painter;
    /// The pixels that can be seen. Painting outside them is wasted.
    QRectF clip;
    /// The transform changes with every frame, so nothing is worth preparing for it.
    bool inMotion = false;

    bool upright() const { return painter.worldTransform().type() <= QTransform::TxScale; }

    /// `clip` in the item's own coordinates.
    QRectF visibleArea() const { return painter.worldTransform().inverted().mapRect(clip); }
};

/// Paints the content area over the whole of `frame`.
void paintScene(Stage& stage, QImage& frame);

}  // namespace moon::detail
