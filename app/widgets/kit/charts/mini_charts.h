#pragma once
// The light trace's small siblings: a tiny line or bar sparkline, a tilted stroke for a
// trend, and a thin bar for a share. Stateless; they repaint only when their figures change.
#include <QColor>
#include <QList>
#include <QWidget>

class QPainter;

namespace quandrel {

enum class MiniTraceKind { line, bars };

void paintMiniTrace(QPainter& p, QSizeF canvas, const QList<qreal>& values, QColor color, MiniTraceKind kind);
void paintSlopeLight(QPainter& p, QSizeF canvas, qreal value, QColor color);
void paintLightBar(QPainter& p, QSizeF canvas, qreal value, QColor color);

class MiniTrace final : public QWidget {
    Q_OBJECT
public:
    MiniTrace(QList<qreal> values, QColor color, MiniTraceKind kind = MiniTraceKind::line, bool compact = false,
              QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QList<qreal> _values;
    QColor _color;
    MiniTraceKind _kind;
};

// value: a percentage; ±40 or beyond gives the full tilt.
class SlopeLight final : public QWidget {
    Q_OBJECT
public:
    SlopeLight(qreal value, QColor color, int width, QWidget* parent = nullptr);
    void setValue(qreal value);
    void setColor(QColor color);
    [[nodiscard]] qreal value() const { return _value; }
    [[nodiscard]] QColor color() const { return _color; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    qreal _value;
    QColor _color;
};

// value: a share 0..1 (clamped).
class LightBar final : public QWidget {
    Q_OBJECT
public:
    LightBar(qreal value, QColor color, int height = 8, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    qreal _value;
    QColor _color;
};

}  // namespace quandrel
