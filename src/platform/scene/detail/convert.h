#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/scene/fill.h"
#include "platform/scene/geometry.h"

// Where callers' values become the scene's own: whatever passes here is finite and of a sane size.
namespace moon::detail {

inline constexpr double kMaxLength = 1e8;

/// `value` held to a range, or `fallback` for NaN.
inline double within(double value, double low, double high, double fallback) {
    return std::isnan(value) ? fallback : std::clamp(value, low, high);
}

inline double toCoordinate(double value, double fallback = 0) {
    return within(value, -kMaxLength, kMaxLength, fallback);
}

inline double toLength(double value, double fallback = 0) {
    return within(value, 0, kMaxLength, fallback);
}

inline double toShare(double value, double fallback = 0) {
    return within(value, 0, 1, fallback);
}

inline QColor toQt(const Color& color) {
    const auto byte = [](double share) { return qRound(toShare(share) * 255); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

inline QString toQt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QPointF toQt(Point point) {
    return {toCoordinate(point.x), toCoordinate(point.y)};
}

inline Point toPoint(QPointF point) {
    return {toCoordinate(point.x()), toCoordinate(point.y())};
}

inline Bounds toBounds(const QRectF& rect) {
    return {rect.left(), rect.top(), rect.right(), rect.bottom()};
}

/// Nested scales multiply, so a mapped rectangle can overflow although each factor is sane.
inline QRectF finite(const QRectF& rect) {
    return {QPointF(toCoordinate(rect.left()), toCoordinate(rect.top())),
            QPointF(toCoordinate(rect.right()), toCoordinate(rect.bottom()))};
}

inline QRectF centered(QSizeF size) {
    return {QPointF(-size.width() / 2, -size.height() / 2), size};
}

inline QRectF grown(const QRectF& rect, double by) {
    return rect.adjusted(-by, -by, by, by);
}

}  // namespace moon::detail
