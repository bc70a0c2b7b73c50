#pragma once

#include <QImage>
#include <QPainter>
#include <functional>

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

    /// Calls `draw` with a painter whose pen has this colour, for glyphs that lie within `area`.
    void paintGlyphs(const QRectF& area, QColor color, const std::function<void(QPainter&)>& draw) const;
};

/// Paints the content area over the whole of `frame`.
void paintScene(Stage& stage, QImage& frame);

}  // namespace moon::detail
