/*
 * Draws rectangles, circles and polylines, and gives callers light handles to them. The items in
 * the unnamed namespace hold the state and paint it with a QPainter, while Shape, Rect, Circle and
 * Line look up their item on each call and forward to it. A setter that finds no item does
 * nothing. The create functions make and place an item, then apply size, fill and stroke through
 * the same setters that callers use later.
 */
#include "platform/scene/shapes.h"

#include "platform/scene/detail/group_item.h"
#include "platform/scene/detail/painter.h"
#include "platform/scene/detail/shape_item.h"

namespace moon {

using namespace detail;

namespace {

class RectItem final : public ShapeItem {
public:
    explicit RectItem(Stage& stage) : ShapeItem(stage, NodeKind::Rect) {}

    double cornerRadius() const { return cornerRadius_; }

    void setCornerRadius(double radius) {
        radius = toLength(radius, cornerRadius_);
        // The exchange stores the new radius and hands back the old one, so setting an equal
        // radius causes no restyling.
        if (std::exchange(cornerRadius_, radius) != radius) restyled();
    }

    void paint(const Canvas& canvas) const override {
        QPainter& painter = canvas.painter;
        painter.setPen(pen());
        if (cornerRadius_ > 0) {
            // The limit applies only while painting: a box of 100 by 20 with a corner radius of 30
            // is drawn with min(30, 50, 10) = 10. The stored 30 counts again once the box grows.
            const double radius = std::min({cornerRadius_, size().width() / 2, size().height() / 2});
            painter.setBrush(brush());
            painter.drawRoundedRect(box(), radius, radius);
            return;
        }
        // Hard edges let neighbours meet without a seam, but could lose a hairline between pixels.
        const QRectF pixels = painter.worldTransform().mapRect(box());
        // The size is measured after the painter's transform: a box 1 high stays antialiased at a
        // scale of 1.5 and gets hard edges at 2.
        const bool hardEdges = canvas.upright() && std::min(pixels.width(), pixels.height()) >= 2;
        painter.setRenderHint(QPainter::Antialiasing, !hardEdges);
        painter.fillRect(box() & grown(canvas.visibleArea(), 1), brush());
        // Must come before the return below, or the outline and whatever is painted next would
        // inherit the hard edges.
        painter.setRenderHint(QPainter::Antialiasing);
        if (stroke().width == 0) return;
        // drawRect also fills, so a brush left on the painter would cover the fill just painted.
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box());
    }

private:
    double cornerRadius_ = 0;
};

class CircleItem final : public ShapeItem {
public:
    explicit CircleItem(Stage& stage) : ShapeItem(stage, NodeKind::Circle) {}

    void paint(const Canvas& canvas) const override {
        canvas.painter.setPen(pen());
        canvas.painter.setBrush(brush());
        canvas.painter.drawEllipse(box());
    }
};

class LineItem final : public ShapeItem {
public:
    LineItem(Stage& stage, QPointF origin) : ShapeItem(stage, NodeKind::Line), origin_(origin) {}

    void append(QPointF point) {
        // Points are kept relative to the origin, so moving the line leaves the list alone: with
        // the origin (100, 50), the point (130, 90) becomes (30, 40). The origin stays as it was
        // at creation, even when the line is moved later.
        points_.append(point - origin_);
        reshaped();
    }

    QRectF box() const override { return points_.boundingRect(); }
    QRectF ink() const override { return grown(box(), 2 * stroke().width); }
    // Hits are tested against the whole bounding box, so a diagonal line also takes points far
    // from its segments. The margin gives a flat line some height: with a width of 4 it is hit up
    // to 2 above and below.
    bool contains(QPointF point) const override { return grown(box(), stroke().width / 2).contains(point); }

    void paint(const Canvas& canvas) const override {
        canvas.painter.setPen(pen());
        canvas.painter.drawPolyline(points_);
    }

private:
    bool anchored() const override { return false; }

    QPointF origin_;
    QPolygonF points_;
};

}  // namespace

Fill Shape::fill() const {
    return read<ShapeItem>(*this, &ShapeItem::fill);
}

void Shape::setFill(const Fill& fill) const {
    if (auto* item = itemOf<ShapeItem>(*this)) item->setFill(fill);
}

Color Shape::color() const {
    return read<ShapeItem>(*this, &ShapeItem::color);
}

Stroke Shape::stroke() const {
    return read<ShapeItem>(*this, &ShapeItem::stroke);
}

void Shape::setStroke(Stroke stroke) const {
    if (auto* item = itemOf<ShapeItem>(*this)) item->setStroke(stroke);
}

Rect Rect::create(const Group& parent, const RectOptions& options) {
    const auto rect = placed<Rect>(createItem<RectItem>(parent), options);
    rect.setSize(options.width, options.height);
    rect.setCornerRadius(options.cornerRadius);
    rect.setFill(options.fill);
    rect.setStroke(options.stroke);
    return rect;
}

double Rect::cornerRadius() const {
    return read<RectItem>(*this, &RectItem::cornerRadius);
}

void Rect::setCornerRadius(double radius) const {
    if (auto* item = itemOf<RectItem>(*this)) item->setCornerRadius(radius);
}

Circle Circle::create(const Group& parent, const CircleOptions& options) {
    const auto circle = placed<Circle>(createItem<CircleItem>(parent), options);
    circle.setRadius(options.radius);
    circle.setFill(options.fill);
    circle.setStroke(options.stroke);
    return circle;
}

Line Line::create(const Group& parent, const LineOptions& options) {
    // front() needs at least one point, so a line without any starts at a default Point and can be
    // extended later.
    const Point origin = options.points.empty() ? Point{} : options.points.front();
    const auto line = placed<Line>(createItem<LineItem>(parent, toQt(origin)), options);
    // Must be the same origin that the item subtracts. Points (10, 10) and (30, 10) give the
    // position (10, 10) and the stored points (0, 0) and (20, 0).
    line.setPosition(origin);
    line.setStroke(options.stroke);
    for (const Point point : options.points) line.append(point);
    return line;
}

void Line::append(Point point) const {
    if (auto* item = itemOf<LineItem>(*this)) item->append(toQt(point));
}

}  // namespace moon
