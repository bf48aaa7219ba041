#pragma once
// A picture kept as its pixels, to be shown without decoding: "QPIXELS1", then width, height and
// the QImage format as little-endian 32-bit numbers, then the rows, four bytes a pixel, packed.
// The build writes one beside a PNG the first frame needs: reading a PNG costs a start the scan of
// every image plug-in and the decode. Header-only: the runner's build tool writes these files.
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>
#include <QtEndian>
#include <cstring>

namespace quandrel::pixel_file {

inline constexpr char kMagic[8] = {'Q', 'P', 'I', 'X', 'E', 'L', 'S', '1'};
inline constexpr qsizetype kHeaderSize = 20;

// The picture, its pixels mapped from the file rather than copied; null when the file is missing
// or not such a file.
[[nodiscard]] inline QImage read(const QString& path) {
    auto* file = new QFile(path);
    const auto fail = [file] {
        delete file;
        return QImage();
    };
    if (!file->open(QIODevice::ReadOnly) || file->size() < kHeaderSize) return fail();
    const uchar* bytes = file->map(0, file->size());
    if (bytes == nullptr || std::memcmp(bytes, kMagic, sizeof kMagic) != 0) return fail();
    const int width = qFromLittleEndian<qint32>(bytes + 8);
    const int height = qFromLittleEndian<qint32>(bytes + 12);
    const auto format = static_cast<QImage::Format>(qFromLittleEndian<qint32>(bytes + 16));
    const bool fourBytes = format == QImage::Format_ARGB32 || format == QImage::Format_ARGB32_Premultiplied ||
                           format == QImage::Format_RGB32;
    if (!fourBytes || width <= 0 || height <= 0 || file->size() != kHeaderSize + qsizetype(width) * height * 4)
        return fail();
    // The file stays open, and mapped, as long as the picture's pixels are in use.
    return QImage(bytes + kHeaderSize, width, height, qsizetype(width) * 4, format,
                  [](void* info) { delete static_cast<QFile*>(info); }, file);
}

// A PNG's picture: the pixels the build laid beside it ("name.png" -> "name.pixels") when they are
// there, else the PNG read as PNG outright (guessing the format loads every image plug-in).
[[nodiscard]] inline QImage readBeside(const QString& png) {
    QString pixels = png;
    if (pixels.endsWith(QLatin1String(".png"))) pixels.chop(4);
    if (QImage image = read(pixels + QLatin1String(".pixels")); !image.isNull()) return image;
    QImageReader reader(png, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

inline bool write(const QImage& image, const QString& path) {
    const QImage::Format format = image.format();
    if (format != QImage::Format_ARGB32 && format != QImage::Format_ARGB32_Premultiplied &&
        format != QImage::Format_RGB32)
        return false;
    QByteArray header(kHeaderSize, '\0');
    std::memcpy(header.data(), kMagic, sizeof kMagic);
    qToLittleEndian<qint32>(image.width(), header.data() + 8);
    qToLittleEndian<qint32>(image.height(), header.data() + 12);
    qToLittleEndian<qint32>(qint32(format), header.data() + 16);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(header) != header.size()) return false;
    for (int y = 0; y < image.height(); ++y) {
        const qint64 row = qint64(image.width()) * 4;
        if (file.write(reinterpret_cast<const char*>(image.constScanLine(y)), row) != row) return false;
    }
    return file.commit();
}

}  // namespace quandrel::pixel_file
