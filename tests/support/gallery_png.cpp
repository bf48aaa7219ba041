/*
 * Builds a whole PNG in memory, the signature and then one header, one data and one end chunk, and
 * opens the target only after packing has succeeded, so a failed pack leaves an existing file as
 * it was.
 */
#include "gallery_png.h"

#include <QFile>
#include <QtEndian>
#include <cstring>
#include <zlib.h>

namespace quandrel::test {
namespace {

// The length counts the data alone but the CRC covers type and data: an empty IEND has length 0
// and a CRC over its four type bytes.
void appendChunk(QByteArray& file, const char type[4], const QByteArray& data) {
    char length[4];
    qToBigEndian(quint32(data.size()), length);
    file.append(length, 4);
    // An offset, not a pointer, since the appends below may reallocate the buffer.
    const qsizetype start = file.size();
    file.append(type, 4);
    file.append(data);
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(file.constData() + start), uInt(file.size() - start));
    char sum[4];
    qToBigEndian(quint32(crc), sum);
    file.append(sum, 4);
}

}  // namespace

bool writeGalleryPng(const QImage& image, const QString& path) {
    if (image.isNull()) return false;
    const bool alpha = image.hasAlphaChannel();
    // Straight (not premultiplied) bytes in the file's order, R G B [A].
    const QImage pixels = image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    const int width = pixels.width();
    const int height = pixels.height();
    const qsizetype rowBytes = qsizetype(width) * (alpha ? 4 : 3);

    QByteArray raw(qsizetype(height) * (rowBytes + 1), Qt::Uninitialized);
    char* out = raw.data();
    for (int y = 0; y < height; ++y) {
        *out++ = 0;  // filter: none
        // Copies rowBytes, not bytesPerLine: QImage pads rows to 4 bytes, so an RGB row 5 wide
        // holds 15 bytes of pixels in 16.
        std::memcpy(out, pixels.constScanLine(y), size_t(rowBytes));
        out += rowBytes;
    }
    uLongf packedSize = compressBound(uLong(raw.size()));
    QByteArray packed(qsizetype(packedSize), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.constData()),
                  uLong(raw.size()), Z_BEST_SPEED) != Z_OK)
        return false;
    // compress2 has replaced the capacity in packedSize with the length used; the unused tail must
    // not enter IDAT.
    packed.resize(qsizetype(packedSize));

    QByteArray header(13, '\0');
    qToBigEndian(quint32(width), header.data());
    qToBigEndian(quint32(height), header.data() + 4);
    header[8] = 8;                 // bits a channel
    header[9] = alpha ? 6 : 2;     // RGBA or RGB
    // Compression, filter method and interlace stay 0.

    QByteArray file("\x89PNG\r\n\x1a\n", 8);
    appendChunk(file, "IHDR", header);
    appendChunk(file, "IDAT", packed);
    appendChunk(file, "IEND", QByteArray());
    QFile target(path);
    // Flushing here turns a late write error into false.
    return target.open(QIODevice::WriteOnly) && target.write(file) == file.size() && target.flush();
}

}  // namespace quandrel::test
