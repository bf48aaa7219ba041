#pragma once
// The colour t of the way from a to b, every channel and the alpha alike (what the scenery's
// "mixed 60 % toward white" and "25 % of the way to the fleet colour" mean).
#include <QColor>

namespace quandrel {

[[nodiscard]] inline QColor mixColour(QColor a, QColor b, qreal t) {
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// Toward white, keeping the alpha.
[[nodiscard]] inline QColor towardWhite(QColor c, qreal t) {
    QColor white = Qt::white;
    white.setAlphaF(c.alphaF());
    return mixColour(c, white, t);
}

}  // namespace quandrel
