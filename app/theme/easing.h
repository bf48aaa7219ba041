#pragma once
// The one easing curve of the app's motion: a quick start that settles softly.
#include <QEasingCurve>

namespace quandrel {

[[nodiscard]] inline const QEasingCurve& kitEasing() {
    static const QEasingCurve curve = [] {
        QEasingCurve c(QEasingCurve::BezierSpline);
        c.addCubicBezierSegment(QPointF(0.215, 0.61), QPointF(0.355, 1.0), QPointF(1, 1));
        return c;
    }();
    return curve;
}

}  // namespace quandrel
