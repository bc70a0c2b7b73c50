#pragma once

#include <QCache>
#include <QImage>
#include <filesystem>
#include <optional>

namespace moon::detail {

struct Picture {
    /// May be smaller than `size`: a very large file is reduced as it is decoded.
    QImage pixels;
    QSize size;
};

/// How a part of a picture is wanted on the screen.
struct Rendition {
    QRect source;
    QSize size;
    QRgb tint = 0;
    bool mirrorX = false;
    bool mirrorY = false;

    bool operator==(const Rendition&) const = default;
};

/// Decodes and scales pictures, and keeps the recent results within a bounded memory.
class Pictures {
public:
    Pictures();

    /// Nothing for a file that is missing, damaged or absurdly large. A file that has changed is
    /// decoded again.
    std::optional<Picture> load(const std::filesystem::path& file);

    QImage render(const Picture& picture, const Rendition& rendition);

private:
    QCache<QString, Picture> decoded_;
    QCache<QString, QImage> rendered_;
};

}  // namespace moon::detail
