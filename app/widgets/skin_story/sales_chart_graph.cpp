#include "widgets/skin_story/sales_chart_graph.h"

#include "platform/paced_animation.h"

namespace quandrel {

std::vector<ChartPoint> chartPointsOf(const SalesChart&) { return {}; }
ChartGeom ChartGeom::of(QSizeF size, const SalesChart&, const std::vector<ChartPoint>&) { return {size}; }
double ChartGeom::x(const QDateTime&) const { return 0; }
double ChartGeom::y(double) const { return 0; }
std::vector<ChartMark> chartMarksOf(const SalesChart&, const ChartGeom&) { return {}; }
QString chartTipHeader(const SalesChart&, const ChartPoint&) { return {}; }
QStringList chartTipLines(const SalesChart&, const ChartPoint&) { return {}; }
QPointF chartTipPlace(double, double, int, double) { return {}; }
QStringList chartTimeLabels(const SalesChart&) { return {}; }
std::optional<int> nearestChartPoint(const ChartGeom&, const std::vector<ChartPoint>&, double) { return std::nullopt; }

SalesChartGraph::SalesChartGraph(std::shared_ptr<const SalesChart> chart, qreal plotHeight, QWidget* parent)
    : QWidget(parent), _chart(std::move(chart)), _plotHeight(plotHeight) {}
SalesChartGraph::~SalesChartGraph() = default;
void SalesChartGraph::setChart(std::shared_ptr<const SalesChart> chart) { _chart = std::move(chart); }
qreal SalesChartGraph::progress() const { return 1; }
QSize SalesChartGraph::sizeHint() const { return {320, int(_plotHeight) + 20}; }
int SalesChartGraph::linePaints() const { return 0; }
QWidget* SalesChartGraph::tip() const { return nullptr; }
void SalesChartGraph::resizeEvent(QResizeEvent*) {}
void SalesChartGraph::mouseMoveEvent(QMouseEvent*) {}
void SalesChartGraph::mousePressEvent(QMouseEvent*) {}
void SalesChartGraph::leaveEvent(QEvent*) {}
void SalesChartGraph::showEvent(QShowEvent*) {}
void SalesChartGraph::point(QPointF) {}
void SalesChartGraph::strike() {}
void SalesChartGraph::layOut() {}

}  // namespace quandrel
