#pragma once

#include <filesystem>
#include <variant>

namespace moon {

/// Components run from 0 to 1. Others are clamped when drawn.
struct Color {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 1;

    static constexpr Color grey(double level, double alpha = 1) { return {level, level, level, alpha}; }
    constexpr Color withAlpha(double alpha) const { return {r, g, b, alpha}; }

    bool operator==(const Color&) const = default;
};

inline constexpr Color kBlack = Color::grey(0);
inline constexpr Color kWhite = Color::grey(1);
inline constexpr Color kTransparent = Color::grey(0, 0);

enum class Direction { Down, Up, Right, Left };

/// Runs from one edge of a shape to the other: `Direction::Right` has `from` at the left edge.
struct Gradient {
    Color from;
    Color to;
    Direction direction = Direction::Down;

    bool operator==(const Gradient&) const = default;
};

/// A picture repeated over a shape. A file that cannot be shown fills nothing.
struct Tiles {
    std::filesystem::path file;
    /// The size of one tile; zero stands for the picture's own.
    double width = 0;
    double height = 0;

    bool operator==(const Tiles&) const = default;
};

using Fill = std::variant<Color, Gradient, Tiles>;

/// An outline, centred on the edge of its shape.
struct Stroke {
    double width = 0;
    Color color = kWhite;

    bool operator==(const Stroke&) const = default;
};

}  // namespace moon
