#pragma once

#include "platform/scene/fill.h"
#include "platform/scene/group.h"

namespace moon {

/// A node that is painted. It takes input over its whole box, even where its fill is transparent.
class Shape : public Node {
public:
    static constexpr bool covers(NodeKind kind) {
        return kind == NodeKind::Rect || kind == NodeKind::Circle || kind == NodeKind::Line ||
               kind == NodeKind::Text || kind == NodeKind::Image || kind == NodeKind::Switch ||
               kind == NodeKind::SheetButton;
    }

    /// White by default. It is the colour of a text's letters and the tint of an image.
    Fill fill() const;
    void setFill(const Fill& fill) const;

    /// The fill when it is one colour, the first colour of a gradient, white for tiles.
    Color color() const;
    void setColor(Color color) const { setFill(color); }

    /// Texts have no outline; a line is nothing else.
    Stroke stroke() const;
    void setStroke(Stroke stroke) const;
};

struct RectOptions {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    Anchor anchor;
    double cornerRadius = 0;
    Fill fill = kWhite;
    Stroke stroke;
    double alpha = 1;
};

class Rect : public Shape {
public:
    static Rect create(const Group& parent, const RectOptions& options);
    static constexpr bool covers(NodeKind kind) { return kind == NodeKind::Rect; }

    double cornerRadius() const;
    void setCornerRadius(double radius) const;
};

struct CircleOptions {
    double x = 0;
    double y = 0;
    double radius = 0;
    Anchor anchor;
    Fill fill = kWhite;
    Stroke stroke;
    double alpha = 1;
};

class Circle : public Shape {
public:
    static Circle create(const Group& parent, const CircleOptions& options);
    static constexpr bool covers(NodeKind kind) { return kind == NodeKind::Circle; }

    double radius() const { return width() / 2; }
    void setRadius(double radius) const { setSize(2 * radius, 2 * radius); }
};

struct LineOptions {
    /// In the parent's coordinates. The first becomes the line's x and y.
    std::vector<Point> points;
    Stroke stroke{.width = 1};
    double alpha = 1;
};

/// Straight segments through some points. It has no anchor, and its size cannot be set.
class Line : public Shape {
public:
    static Line create(const Group& parent, const LineOptions& options);
    static constexpr bool covers(NodeKind kind) { return kind == NodeKind::Line; }

    /// Adds a segment to a point given like those of `LineOptions`.
    void append(Point point) const;
};

}  // namespace moon
