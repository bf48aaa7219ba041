#pragma once
// The one blur of painted glows: three box passes each way, close to a Gaussian.
#include <QImage>

namespace quandrel {

// Blurs every channel of a premultiplied ARGB32 image in place, or the one of an Alpha8 image (a
// shape of one colour needs only its coverage blurred); outside the image counts as transparent.
// Three passes of width 2r + 1 make a Gaussian of sigma² = ((2r + 1)² − 1) / 4.
void boxBlur(QImage& premultiplied, int radius);

// The box radius whose three passes come closest to a Gaussian of `sigma` (in image pixels).
[[nodiscard]] int boxRadiusForSigma(double sigma);

// A shadow's blur radius read the usual way: sigma = 0.57735 × blur + 0.5.
[[nodiscard]] inline double sigmaForShadowBlur(double blur) { return 0.57735 * blur + 0.5; }

}  // namespace quandrel
