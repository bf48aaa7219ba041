#pragma once
// One loaded sales chart of one period drawn as a graph: the price line revealed from the left,
// the buckets' spread as a band, dots, the two asks as dashed marks, the value scale and three
// time labels, and a cursor that snaps to the nearest point with a tooltip of its figures.
#include <QDateTime>
#include <QPointF>
#include <QSizeF>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "models/sales_chart.h"

namespace quandrel {

class PacedAnimation;

struct ChartPoint {
    QDateTime at;
    qint64 priceMinor = 0;
    std::optional<qint64> lowMinor;
    std::optional<qint64> highMinor;
    qint64 count = 1;
    bool daily = false;
    std::optional<qint64> spanMs;
};

// A day chart from its sales alone; a week or month chart from its buckets alone.
[[nodiscard]] std::vector<ChartPoint> chartPointsOf(const SalesChart& chart);

// The two scales of one plot size.
struct ChartGeom {
    QSizeF size;
    QDateTime from;
    QDateTime to;
    double vMin = 0;
    double vMax = 1;
    qint64 fromMs = 0;
    qint64 toMs = 0;

    [[nodiscard]] static ChartGeom of(QSizeF size, const SalesChart& chart, const std::vector<ChartPoint>& points);
    [[nodiscard]] double x(const QDateTime& at) const;
    // The same from milliseconds since the epoch, which the graph keeps per point.
    [[nodiscard]] double xMs(qint64 ms) const;
    [[nodiscard]] double y(double value) const;
};

// One dashed ask mark: where it sits and what it says.
struct ChartMark {
    double value = 0;
    bool own = true;  // the own-ask colour, else the rival's
    QString text;
};
// The marks to draw for the chart's asks on these scales (a joined one when they crowd).
[[nodiscard]] std::vector<ChartMark> chartMarksOf(const SalesChart& chart, const ChartGeom& geom);

// The tooltip's header and lines of a point.
[[nodiscard]] QString chartTipHeader(const SalesChart& chart, const ChartPoint& point);
[[nodiscard]] QStringList chartTipLines(const SalesChart& chart, const ChartPoint& point);
// Where the 184 px tooltip's top-left corner goes for a point at (x, y) with n lines.
[[nodiscard]] QPointF chartTipPlace(double x, double y, int lines, double availableWidth);
// The three labels under the plot.
[[nodiscard]] QStringList chartTimeLabels(const SalesChart& chart);
// The index of the point nearest to the x; the first of equally near ones; none without points.
[[nodiscard]] std::optional<int> nearestChartPoint(const ChartGeom& geom, const std::vector<ChartPoint>& points,
                                                   double x);
// One stroke of a polyline sorted by x, per column of `step` px: the union of what a pen of
// `width` covers there (an empty column has its top below its bottom). Dense lines fill this fast
// where stroking them takes seconds.
struct StrokeColumns {
    double x0 = 0;  // the left edge of the first column, on the grid of `step`
    double step = 1;
    std::vector<double> top;
    std::vector<double> bottom;
};
[[nodiscard]] StrokeColumns strokeColumns(const std::vector<QPointF>& line, qreal width, qreal step);

class SalesChartGraph final : public QWidget {
    Q_OBJECT
public:
    // The plot is `plotHeight` high; the whole graph adds a 4 px gap and a 16 px label row.
    SalesChartGraph(std::shared_ptr<const SalesChart> chart, qreal plotHeight, QWidget* parent = nullptr);
    ~SalesChartGraph() override;

    // Another chart object makes the points again, clears the cursor and runs the reveal.
    void setChart(std::shared_ptr<const SalesChart> chart);
    [[nodiscard]] const std::vector<ChartPoint>& points() const { return _pts; }
    [[nodiscard]] std::optional<int> cursor() const { return _cursor; }
    [[nodiscard]] qreal progress() const;
    [[nodiscard]] QSize sizeHint() const override;
    // Paints of the line layer since creation (the cursor never repaints it).
    [[nodiscard]] int linePaints() const;
    [[nodiscard]] QWidget* tip() const;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    class Plot;
    class Cursor;
    class Tip;
    void point(QPointF at);
    void strike();
    void layOut();
    void takePoints();
    [[nodiscard]] const ChartGeom& scales();
    std::shared_ptr<const SalesChart> _chart;
    qreal _plotHeight;
    std::vector<ChartPoint> _pts;
    std::vector<qint64> _ms;  // each point's time, read once: QDateTime arithmetic is slow per frame
    std::optional<int> _cursor;
    ChartGeom _scales;
    int _scalesWidth = -1;
    bool _scalesKept = false;
    PacedAnimation* _run = nullptr;
    Plot* _plot = nullptr;
    Cursor* _cursorLayer = nullptr;
    Tip* _tip = nullptr;
    QWidget* _labels = nullptr;
    bool _struck = false;
};

}  // namespace quandrel
