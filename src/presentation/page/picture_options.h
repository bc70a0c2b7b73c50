#pragma once

#include <optional>
#include <string_view>

#include "platform/scene/fill.h"

namespace moon {

/// What the words in the caption of a picture's answer ask for.
struct PictureOptions {
    enum class Fade { None, Appear, Disappear };
    enum class Pan { None, Movie, MovieBack };
    enum class Edge { None, Top, Bottom };

    /// A word counts wherever it stands, also inside another: "bright" holds "right".
    static PictureOptions parse(std::string_view caption);

    double scale = 1;
    /// The factor on the duration of its animations.
    double slowness = 1;
    std::optional<Color> tint;
    /// Its centre, as a share of the panel's width.
    std::optional<double> x;
    Fade fade = Fade::None;
    bool stretch = false;
    bool flipX = false;
    bool flipY = false;
    bool pulsate = false;
    Pan pan = Pan::None;
    Edge edge = Edge::None;

    bool operator==(const PictureOptions&) const = default;
};

}  // namespace moon
