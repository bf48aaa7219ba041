#pragma once
// The desk's band of four day figures: the net profit of the last 24 hours, the number of sales
// in that time, the money on the market and the money the market still holds; optionally the
// day's profit as a light trace under them. Everything comes from the live store, redrawn on
// every notice; a tap opens the sales statistics or the balances.
#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "widgets/kit/charts/trace_run.h"

class QHBoxLayout;
class QVBoxLayout;

namespace quandrel {

class ClampedText;
class LightTrace;
class NeonFigure;
class LiveFigures;

// What one figure of the strip shows.
struct DayFigure final {
    QString key;  // "day-profit", "day-sales", "day-balance", "day-hold"
    QString value;
    QString label;
    QColor color;  // opaque, before the look adapts it
    QString tooltip;
    QString opens;  // the section a tap opens
};

class DayStrip final : public QWidget {
    Q_OBJECT
public:
    DayStrip(LiveFigures& live, std::function<void(const QString& sectionId)> onOpen, bool compact = false,
             qreal traceHeight = 0, QWidget* parent = nullptr);
    ~DayStrip() override;

    // The four figures as the store's fields give them now.
    [[nodiscard]] static QList<DayFigure> figures(const LiveFigures& live);
    // The day's profit sale by sale: the recent sales of the last 24 hours in the day's currency,
    // climbing from the part of the day's profit those sales do not show.
    [[nodiscard]] static TraceRun dayRun(const LiveFigures& live);
    [[nodiscard]] static QStringList traceLabels();

    [[nodiscard]] bool showsTrace() const;
    // A new height makes the trace anew; the figures stay.
    void setTraceHeight(qreal traceHeight);
    [[nodiscard]] qreal traceHeight() const { return _traceHeight; }
    [[nodiscard]] LightTrace* trace() const { return _trace; }

private:
    void refresh();
    QPointer<LiveFigures> _live;
    std::function<void(const QString&)> _onOpen;
    bool _compact;
    qreal _traceHeight;
    QVBoxLayout* _column;
    QHBoxLayout* _row;
    std::vector<QWidget*> _figures;
    QWidget* _traceBox;
    LightTrace* _trace = nullptr;
};

}  // namespace quandrel
