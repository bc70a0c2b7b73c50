#pragma once

#include "platform/scene/detail/pictures.h"
#include "platform/scene/detail/shape_item.h"
#include "platform/scene/image.h"

namespace moon::detail {

/// Shows one frame of a picture. A whole picture is a sheet of one frame.
class ImageItem final : public ShapeItem {
public:
    /// Null when the parent is gone or the sheet cannot be shown. Sides that are zero follow from
    /// the frame's, and a frame's from the picture's.
    static ImageItem* create(const Group& parent, NodeKind kind, const ImageSheet& sheet, Size size);

    ImageItem(Stage& stage, NodeKind kind, std::filesystem::path file, Picture picture, QSize frameSize);

    const std::filesystem::path& file() const { return file_; }
    int frame() const { return frame_; }
    void setFrame(int frame);

    void paint(const Canvas& canvas) const override;

private:
    int columns() const { return picture_.size.width() / frameSize_.width(); }
    int rows() const { return picture_.size.height() / frameSize_.height(); }
    QRect source() const;
    const QImage& rendered(const Rendition& rendition) const;

    std::filesystem::path file_;
    Picture picture_;
    QSize frameSize_;
    int frame_ = 0;
    mutable Rendition rendition_;
    mutable QImage rendered_;
};

}  // namespace moon::detail
