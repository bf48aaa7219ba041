#pragma once
// The one blur of painted glows: three box passes each way, close to a Gaussian.
#include <QImage>

namespace quandrel {

// Blurs every channel of a premultiplied ARGB32 image in place; outside the image counts as
// transparent. Three passes of width 2r + 1 make a Gaussian of sigma² = ((2r + 1)² − 1) / 4.
void boxBlur(QImage& premultiplied, int radius);

}  // namespace quandrel
