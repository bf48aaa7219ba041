#include "widgets/skin_story/sales_chart_view.h"

namespace quandrel {

struct SalesChartView::Parts {};

QString chartPeriodWords(ChartPeriod) { return {}; }
QString chartPeriodName(ChartPeriod) { return {}; }
QString ruCountWord(qint64, const char* one, const char*, const char*) { return QString::fromUtf8(one); }
QString chartAgeText(const SalesChart&) { return {}; }
QStringList chartNotes(const SalesChart&) { return {}; }

SalesChartView::SalesChartView(AppContext context, QString marketName, ChartPeriod period, qreal height,
                               QWidget* parent)
    : QWidget(parent), _ctx(std::move(context)), _name(std::move(marketName)), _period(period), _height(height) {}
SalesChartView::~SalesChartView() = default;
void SalesChartView::pick(ChartPeriod) {}
void SalesChartView::load(ChartPeriod) {}
void SalesChartView::rebuild() {}

}  // namespace quandrel
