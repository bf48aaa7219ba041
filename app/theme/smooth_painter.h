#pragma once
// The painter the custom-painted views here start with: shapes, lines and images drawn with
// smooth edges.
#include <QPainter>

namespace quandrel {

class SmoothPainter final : public QPainter {
public:
    explicit SmoothPainter(QPaintDevice* device) : QPainter(device) { setRenderHint(QPainter::Antialiasing); }
};

}  // namespace quandrel
