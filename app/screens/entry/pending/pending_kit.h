#pragma once
// Small pieces the approval wait's views share.
#include <optional>

#include "theme/app_theme.h"

namespace quandrel::pending {

// The cyan-to-violet gradient of the discs, bars and title.
inline QLinearGradient brandGradient(const QRectF& box) {
    QLinearGradient g(box.topLeft(), box.bottomRight());
    g.setColorAt(0, AppTheme::current().shown(tone::cyan));
    g.setColorAt(1, AppTheme::current().shown(tone::violet));
    return g;
}

}  // namespace quandrel::pending
