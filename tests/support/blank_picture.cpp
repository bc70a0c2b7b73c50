/*
 * Encodes a one-bit image, filled with a single value, as PNG bytes in memory, without a file on
 * disk.
 */
#include "support/blank_picture.h"

#include <QBuffer>
#include <QImage>

namespace moon::test {

std::string blankPicture(int width, int height) {
    QImage image(width, height, QImage::Format_Mono);
    image.fill(0);
    QBuffer file;
    image.save(&file, "PNG");
    return file.data().toStdString();
}

}  // namespace moon::test
