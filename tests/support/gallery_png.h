#pragma once
// The galleries' PNG writer: rows unfiltered, deflated at zlib's fastest level. Qt's writer
// lets libpng try every row filter on every row, which cost the galleries more than the
// deflate itself; these pictures are looked at, not shipped, so their size matters less.
#include <QImage>
#include <QString>

namespace quandrel::test {

// Writes the picture as an 8-bit RGB PNG, or RGBA when it has an alpha channel; false when
// the picture is empty or the file cannot be written.
[[nodiscard]] bool writeGalleryPng(const QImage& image, const QString& path);

}  // namespace quandrel::test
