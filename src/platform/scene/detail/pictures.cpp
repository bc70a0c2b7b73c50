/*
 * A file is decoded once into 32-bit pixels, and renditions are then cut, scaled, mirrored and
 * tinted from those. Each stage has its own cache, which counts cost in bytes and drops the least
 * recently used entries.
 */
#include "platform/scene/detail/pictures.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace moon::detail {
namespace {

constexpr qsizetype kDecodedBytes = 24 << 20;
constexpr qsizetype kRenderedBytes = 16 << 20;
constexpr qint64 kMaxFilePixels = 32'000'000;
constexpr int kMaxKeptSide = 2560;

/// Pictures come from strangers, so only plain raster formats are read.
bool isAllowed(const QByteArray& format) {
    return format == "png" || format == "jpeg" || format == "gif" || format == "bmp" || format == "webp";
}

std::optional<Picture> decode(const QFileInfo& info) {
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QImageReader reader(&file);
    // The file's name may claim another format than its bytes, and the check below must judge the
    // bytes.
    reader.setDecideFormatFromContent(true);
    if (!isAllowed(reader.format())) return std::nullopt;

    const QSize size = reader.size();
    // Checked before any pixels are decoded. An unknown size counts as empty, and the product is
    // taken in 64 bits because two large sides overflow an `int`.
    if (size.isEmpty() || qint64{size.width()} * size.height() > kMaxFilePixels) return std::nullopt;
    if (std::max(size.width(), size.height()) > kMaxKeptSide) {
        // A file of 8000 by 3000 becomes 2560 by 960. One of 10000 by 1 would get a height of 0,
        // hence the minimum of 1.
        reader.setScaledSize(size.scaled(kMaxKeptSide, kMaxKeptSide, Qt::KeepAspectRatio).expandedTo({1, 1}));
    }
    QImage pixels = reader.read();
    if (pixels.isNull()) return std::nullopt;
    pixels.convertTo(pixels.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return Picture{pixels, size};
}

// Needs 32-bit pixels. Alpha stays as it is, and a channel of 200 under a tint of 128 becomes 100.
void multiply(QImage& image, QRgb tint) {
    for (int y = 0; y < image.height(); ++y) {
        // `scanLine` detaches shared pixels first, so tinting never reaches the cached picture.
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (QRgb *pixel = row, *end = row + image.width(); pixel != end; ++pixel) {
            *pixel = qRgba(qRed(*pixel) * qRed(tint) / 255, qGreen(*pixel) * qGreen(tint) / 255,
                           qBlue(*pixel) * qBlue(tint) / 255, qAlpha(*pixel));
        }
    }
}

// The blank after each number keeps 1, 23 apart from 12, 3.
QString keyOf(std::initializer_list<qint64> numbers) {
    QString key;
    for (const qint64 number : numbers) key += QString::number(number) + u' ';
    return key;
}

}  // namespace

Pictures::Pictures() : decoded_(kDecodedBytes), rendered_(kRenderedBytes) {}

std::optional<Picture> Pictures::load(const std::filesystem::path& file) {
    const QFileInfo info(QString::fromStdString(file.string()));
    if (!info.isFile()) return std::nullopt;
    const QString key = keyOf({info.size(), info.lastModified().toMSecsSinceEpoch()}) + info.filePath();
    if (const Picture* known = decoded_.object(key)) return *known;

    const auto picture = decode(info);
    // The cache deletes at once an entry that exceeds its whole limit, so the result comes from
    // `picture` and not from the cache.
    if (picture) decoded_.insert(key, new Picture(*picture), picture->pixels.sizeInBytes());
    return picture;
}

QImage Pictures::render(const Picture& picture, const Rendition& rendition) {
    const auto& [source, size, tint, mirrorX, mirrorY] = rendition;
    // Copies of an image share its `cacheKey`, while a file decoded again gets a new one, so old
    // renditions are not reused for it.
    const QString key = keyOf({picture.pixels.cacheKey(), source.x(), source.y(), source.width(),
                               source.height(), size.width(), size.height(), tint, mirrorX, mirrorY});
    if (const QImage* known = rendered_.object(key)) return *known;

    QImage image = source == picture.pixels.rect() ? picture.pixels : picture.pixels.copy(source);
    image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).mirrored(mirrorX, mirrorY);
    if (tint != qRgb(255, 255, 255)) multiply(image, tint);
    rendered_.insert(key, new QImage(image), image.sizeInBytes());
    return image;
}

}  // namespace moon::detail
