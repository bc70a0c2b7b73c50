#pragma once

#include <QBrush>

#include "platform/scene/detail/item.h"

namespace moon::detail {

/// An item with a fill and an outline.
class ShapeItem : public Item {
public:
    using Item::Item;

    const Fill& fill() const { return fill_; }
    void setFill(const Fill& fill);
    Color color() const;
    const Stroke& stroke() const { return stroke_; }
    void setStroke(Stroke stroke);

    QRectF ink() const override { return grown(box(), stroke_.width); }

protected:
    QBrush brush() const;
    QPen pen() const;

private:
    Fill fill_ = kWhite;
    /// The picture of a `Tiles` fill.
    QBrush tiles_;
    Stroke stroke_;
};

}  // namespace moon::detail
