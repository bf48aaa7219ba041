#pragma once
// The frame-rate governor in front of the user: the strip that offers economy mode, the
// settings switch for it, and the still background drawn instead of the animated backdrop.
// None keeps state of its own; it all lives in ShellPerf.
#include <QPointF>
#include <QWidget>

#include "widgets/kit/switch_row.h"

namespace quandrel {

// Shown while the offer stands and economy mode is off; it hides itself otherwise.
class EconomyOffer final : public QWidget {
    Q_OBJECT
public:
    explicit EconomyOffer(QWidget* parent = nullptr);

private:
    void follow();
};

// "Экономный режим" (key "economy-mode").
class EconomyModeSwitch final : public SwitchRow {
    Q_OBJECT
public:
    explicit EconomyModeSwitch(QWidget* parent = nullptr);
};

// A radial glow around the dorudod's place on a still dark wall (key "economy-wall").
class EconomyWall final : public QWidget {
    Q_OBJECT
public:
    EconomyWall(QPointF center, qreal radius, QWidget* parent = nullptr);
    void setGlow(QPointF center, qreal radius);

    // The centre as -1..1 of the box (0 on a side that has no length).
    [[nodiscard]] static QPointF alignment(QPointF center, qreal width, qreal height);
    // The gradient's radius as a fraction of the box, within 0.3..1.4.
    [[nodiscard]] static qreal radiusFraction(qreal radius, qreal width, qreal height);
    [[nodiscard]] static QColor innerColor();
    [[nodiscard]] static QColor outerColor();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPointF _center;
    qreal _radius;
};

}  // namespace quandrel
