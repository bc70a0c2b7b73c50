#pragma once

#include <filesystem>

#include "platform/scene/shapes.h"

namespace moon {

struct ImageOptions {
    double x = 0;
    double y = 0;
    /// Zero stands for the picture's own size, or for its proportions when the other side is given.
    double width = 0;
    double height = 0;
    Anchor anchor;
    Color tint = kWhite;
    double alpha = 1;
};

/// A picture file cut into frames of one size, counted from 0, row by row.
struct ImageSheet {
    std::filesystem::path file;
    int frameWidth = 0;
    int frameHeight = 0;
};

/// A picture, stretched to the node's size and multiplied by its colour. Files are recognised by
/// their content and decoded once. One that is missing, damaged or absurdly large gives a gone handle.
class Image : public Shape {
public:
    static Image create(const Group& parent, const std::filesystem::path& file,
                        const ImageOptions& options = {});
    static Image createFrame(const Group& parent, const ImageSheet& sheet, int frame,
                             const ImageOptions& options = {});
    static constexpr bool covers(NodeKind kind) {
        return kind == NodeKind::Image || kind == NodeKind::Switch || kind == NodeKind::SheetButton;
    }

    std::filesystem::path file() const;

    /// Shows another frame of the sheet; one that the sheet lacks is ignored.
    void setFrame(int frame) const;
    int frame() const;
};

}  // namespace moon
