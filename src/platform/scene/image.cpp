/*
 * Makes picture nodes and passes file and frame access on to the ImageItem behind them. Whole
 * pictures and frames of a sheet are created along the same path.
 */
#include "platform/scene/image.h"

#include "platform/scene/detail/group_item.h"
#include "platform/scene/detail/image_item.h"

namespace moon {

using namespace detail;

Image Image::create(const Group& parent, const std::filesystem::path& file, const ImageOptions& options) {
    // A whole picture is a sheet with its frame size left at 0 by 0, shown at frame 0.
    return createFrame(parent, {.file = file}, 0, options);
}

Image Image::createFrame(const Group& parent, const ImageSheet& sheet, int frame,
                         const ImageOptions& options) {
    const auto image = placed<Image>(
        ImageItem::create(parent, NodeKind::Image, sheet, {options.width, options.height}), options);
    // When the picture could not be created the handle is gone, and these setters do nothing.
    image.setFrame(frame);
    image.setColor(options.tint);
    return image;
}

std::filesystem::path Image::file() const {
    return read<ImageItem>(*this, &ImageItem::file);
}

void Image::setFrame(int frame) const {
    if (auto* item = itemOf<ImageItem>(*this)) item->setFrame(frame);
}

int Image::frame() const {
    return read<ImageItem>(*this, &ImageItem::frame);
}

}  // namespace moon
