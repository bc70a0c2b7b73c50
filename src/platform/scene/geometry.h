#pragma once

namespace moon {

/// Lengths are in content units; x grows to the right and y downwards.
struct Point {
    double x = 0;
    double y = 0;

    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0;
    double height = 0;

    bool operator==(const Size&) const = default;
};

/// An upright rectangle.
struct Bounds {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    double width() const { return right - left; }
    double height() const { return bottom - top; }
    Point center() const { return {(left + right) / 2, (top + bottom) / 2}; }
    bool empty() const { return right <= left || bottom <= top; }
    bool contains(Point p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }

    bool operator==(const Bounds&) const = default;
};

/// The point of an object that stands at its x and y, and about which it scales and turns, as
/// shares of its width and height.
struct Anchor {
    double x = 0.5;
    double y = 0.5;

    bool operator==(const Anchor&) const = default;
};

namespace anchor {
inline constexpr Anchor kTopLeft{0, 0};
inline constexpr Anchor kTop{0.5, 0};
inline constexpr Anchor kTopRight{1, 0};
inline constexpr Anchor kLeft{0, 0.5};
inline constexpr Anchor kCenter{0.5, 0.5};
inline constexpr Anchor kRight{1, 0.5};
inline constexpr Anchor kBottomLeft{0, 1};
inline constexpr Anchor kBottom{0.5, 1};
inline constexpr Anchor kBottomRight{1, 1};
}  // namespace anchor

enum class Orientation { Portrait, Landscape };

constexpr Orientation orientationOf(double width, double height) {
    return width > height ? Orientation::Landscape : Orientation::Portrait;
}

}  // namespace moon
