#pragma once
// Small pieces the approval wait's views and the Steam first steps share.
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <optional>

#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "theme/smooth_painter.h"

namespace quandrel::pending {

// The cyan-to-violet gradient of the discs, bars and title.
inline QLinearGradient brandGradient(const QRectF& box) {
    QLinearGradient g(box.topLeft(), box.bottomRight());
    g.setColorAt(0, AppTheme::current().shown(tone::cyan));
    g.setColorAt(1, AppTheme::current().shown(tone::violet));
    return g;
}

// The title painted with the gradient; it fits by shrinking when narrow.
class GradientTitle final : public QWidget {
public:
    explicit GradientTitle(QString text) : _text(std::move(text)) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(34);
    }
    [[nodiscard]] const QString& text() const { return _text; }

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        qreal size = textSize::banner;
        QFont f = AppTheme::textFont(size, 800);
        while (size > 14 && QFontMetricsF(f).horizontalAdvance(_text) > width()) {
            size -= 1;
            f = AppTheme::textFont(size, 800);
        }
        const QFontMetricsF fm(f);
        QPainterPath path;
        path.addText(QPointF(0, (height() + fm.ascent() - fm.descent()) / 2), f, _text);
        p.fillPath(path, brandGradient(path.boundingRect()));
    }

private:
    QString _text;
};

}  // namespace quandrel::pending
