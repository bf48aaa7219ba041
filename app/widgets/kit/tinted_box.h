#pragma once
// A box with rounded corners filled with a tone at an opacity, under the parts its layout holds.
// It paints itself at every paint, so it needs no style sheet and a look switch reaches what it
// holds.
#include <QColor>
#include <QWidget>

#include "theme/metrics.h"

namespace quandrel {

class TintedBox final : public QWidget {
    Q_OBJECT
public:
    TintedBox(QRgb tone, qreal opacity, qreal radius = radius::callout, QWidget* parent = nullptr);
    [[nodiscard]] QColor fill() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QRgb _tone;
    qreal _opacity;
    qreal _radius;
};

}  // namespace quandrel
