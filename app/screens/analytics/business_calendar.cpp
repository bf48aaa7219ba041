/*
 * Turns the report's days into the calendar section: a heat map, a bar chart and a line of best
 * and worst days. The free functions work out positions, scale, cell size and opacity without a
 * widget, and BusinessHeatmap uses them for layout, painting and tooltips alike. A day is known by
 * its index in the list; HeatmapGrid turns a week and weekday into that index. The heat map keeps
 * its own days and a scale worked out once, so new figures need a new widget.
 */
#include "screens/analytics/business_calendar.h"

#include <QDate>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "l10n/business_screen_texts.h"
#include "l10n/business_sections_texts.h"
#include "l10n/business_texts.h"
#include "screens/analytics/business_sections.h"
#include "shell/cards/chart_view.h"
#include "theme/app_theme.h"
#include "theme/report_business_style.h"
#include "theme/smooth_painter.h"
#include "utils/money_text.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/height_for_width.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/wrap_layout.h"

namespace quandrel {
namespace {

namespace calBs = businessScreenTexts;
namespace calSt = businessSectionTexts;
namespace calBt = businessTexts;
const style::BusinessReportStyle& calStyle = style::businessReport;

QString calSigned(qint64 minor, const QString& currency) { return moneyText(minor, currency, {.showSign = true}); }

}  // namespace

// ---- pure figures ----

std::optional<int> HeatmapGrid::dayAt(int week, int row, int dayCount) const {
    // Blank cells before the first day give a negative position. With a Wednesday start
    // (firstWeekday 3), week 0, row 0 gives 0 + 0 - 2 = -2, a blank, and row 2 gives 0, the first
    // day.
    const qint64 position = qint64(week) * 7 + row - (firstWeekday - 1);
    if (position < 0 || position >= dayCount) return std::nullopt;
    return int(position);
}

// Only the first day is parsed; the others take their cells by place in the list, so the list must
// hold one entry per date, in order and without gaps.
std::optional<HeatmapGrid> heatmapGrid(const std::vector<CalendarDay>& days) {
    if (days.empty()) return std::nullopt;
    const QDate first = QDate::fromString(days.front().day, Qt::ISODate);
    if (!first.isValid()) return std::nullopt;
    HeatmapGrid g;
    g.firstWeekday = first.dayOfWeek();
    // The blanks before the first day count as cells, and adding 6 before dividing by 7 rounds up:
    // 30 days from a Wednesday make 3 + 30 - 1 = 32 cells, and 38 / 7 = 5 weeks.
    const qint64 cells = qint64(g.firstWeekday) + qint64(days.size()) - 1;
    g.weeks = int((cells + 6) / 7);
    return g;
}

qint64 heatmapScale(const std::vector<CalendarDay>& days) {
    // Starting at 1 keeps a calendar of zero profits from giving a scale of 0 to divide by. Days
    // without sales count here too, though they are painted neutral.
    qint64 scale = 1;
    for (const CalendarDay& d : days) {
        // The most negative amount has no positive twin; it is the largest size there is.
        const qint64 size = d.profitMinor == std::numeric_limits<qint64>::min() ? std::numeric_limits<qint64>::max()
                                                                               : std::abs(d.profitMinor);
        scale = std::max(scale, size);
    }
    return scale;
}

int heatmapCellSize(int width, int weeks) {
    if (weeks <= 0) return calStyle.heatCellMin;
    // A width too small for the labels and gaps gives negative room, which the clamp lifts to the
    // smallest cell; the columns may then run past the width.
    const qint64 room = qint64(width) - calStyle.heatLabels - qint64(weeks) * calStyle.heatGap;
    return int(std::clamp<qint64>(room / weeks, calStyle.heatCellMin, calStyle.heatCellMax));
}

qreal heatmapOpacity(qint64 profitMinor, qint64 scale) {
    // Taken as long double before abs, the most negative amount gets its size without integer
    // overflow. With the header's figures, half the scale gives 0.18 + 0.72 × 0.5 = 0.54, and zero
    // profit, raised to the floor, 0.18 + 0.72 × 0.12 = 0.2664.
    const long double size = std::abs(static_cast<long double>(profitMinor));
    const qreal intensity =
        std::clamp(qreal(size / static_cast<long double>(std::max<qint64>(scale, 1))), calStyle.heatFloor, 1.0);
    return calStyle.heatBase + calStyle.heatSpan * intensity;
}

// best and worst are first set on the same day, so they are both present or both empty, which
// businessCalendar relies on. Strict comparisons keep the earlier of equal days: profits 5, 9, 9,
// all with sales, give best 1 and worst 0.
CalendarExtremes calendarExtremes(const std::vector<CalendarDay>& days) {
    CalendarExtremes e;
    for (std::size_t i = 0; i < days.size(); ++i) {
        const CalendarDay& d = days[i];
        if (d.sold <= 0) continue;
        ++e.withSales;
        if (!e.best || d.profitMinor > days[std::size_t(*e.best)].profitMinor) e.best = int(i);
        if (!e.worst || d.profitMinor < days[std::size_t(*e.worst)].profitMinor) e.worst = int(i);
    }
    return e;
}

// ---- BusinessHeatmap ----

BusinessHeatmap::BusinessHeatmap(std::vector<CalendarDay> days, QString currency, HeatmapGrid grid, QWidget* parent)
    : QWidget(parent), _days(std::move(days)), _currency(std::move(currency)), _grid(grid), _scale(heatmapScale(_days)) {
    // The scale above is read from the member _days, since the parameter has been moved from by
    // then; this needs _days declared before _scale.
    setObjectName(QStringLiteral("biz-heatmap"));
    setMouseTracking(true);
    heightFollowsWidth(this, QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QSize BusinessHeatmap::sizeHint() const {
    const int cell = calStyle.heatCellMax;
    const int width = calStyle.heatLabels + std::min(_grid.weeks, 20) * (cell + calStyle.heatGap);
    return {width, heightForWidth(width)};
}

QSize BusinessHeatmap::minimumSizeHint() const { return {calStyle.heatLabels, heightForWidth(0)}; }

int BusinessHeatmap::heightForWidth(int width) const {
    return 7 * (heatmapCellSize(width, _grid.weeks) + calStyle.heatGap);
}

QRect BusinessHeatmap::cellRect(int week, int row, int cell) const {
    return {calStyle.heatLabels + week * (cell + calStyle.heatGap), row * (cell + calStyle.heatGap), cell, cell};
}

std::optional<int> BusinessHeatmap::dayAtPoint(QPoint pos) const {
    const int cell = cellSize();
    const int pitch = cell + calStyle.heatGap;
    const int x = pos.x() - calStyle.heatLabels;
    // Ruled out before dividing, as integer division rounds toward zero and could put a point in
    // the label column in week 0.
    if (x < 0 || pos.y() < 0) return std::nullopt;
    const int week = x / pitch;
    const int row = pos.y() / pitch;
    if (week >= _grid.weeks || row >= 7) return std::nullopt;
    // A point in the gap after a cell still gets that cell's week and row. With a cell of 12 and a
    // gap of 2, x = 13 gives week 0 but lies past the cell's last pixel, 11.
    if (!cellRect(week, row, cell).contains(pos)) return std::nullopt;
    return _grid.dayAt(week, row, int(_days.size()));
}

QPoint BusinessHeatmap::cellCentre(int index) const {
    // The reverse of dayAt: with a Wednesday start, index 5 gives 5 + 3 - 1 = 7, so week 1, row 0,
    // the next Monday. The index is not checked.
    const int position = index + _grid.firstWeekday - 1;
    return cellRect(position / 7, position % 7, cellSize()).center();
}

// Follows the same rule as the loop in paintEvent, so a change to one belongs in the other. Sales
// with zero profit count as a gain.
QColor BusinessHeatmap::cellColor(int index) const {
    const AppTheme& t = AppTheme::current();
    const CalendarDay& d = _days[std::size_t(index)];
    if (d.sold <= 0) return t.role(t.surfaceContainerHighest);
    QColor c = t.shown(d.profitMinor < 0 ? tone::red : tone::green);
    c.setAlphaF(heatmapOpacity(d.profitMinor, _scale));
    return c;
}

QString BusinessHeatmap::tipFor(int index) const {
    const CalendarDay& d = _days[std::size_t(index)];
    QString tip = businessDayText(d.day) + tx(calSt::kTipJoin);
    if (d.sold <= 0) return tip + tx(calSt::kTipNoSales);
    return tip + QString::number(d.sold) + tx(calSt::kTipSales) + calSigned(d.profitMinor, _currency);
}

void BusinessHeatmap::paintEvent(QPaintEvent* e) {
    const AppTheme& t = AppTheme::current();
    SmoothPainter p(this);
    const int cell = cellSize();
    const int pitch = cell + calStyle.heatGap;
    QFont f = t.bodySmall.font();
    setFontPixelSize(f, std::min<qreal>(calStyle.heatLabelSize, cell + 2));
    p.setFont(f);
    p.setPen(t.role(t.onSurfaceVariant));
    const Text* labels[7] = {&calSt::kMonday, nullptr, &calSt::kWednesday, nullptr, &calSt::kFriday, nullptr,
                             &calSt::kSunday};
    for (int r = 0; r < 7; ++r)
        if (labels[r])
            p.drawText(QRect(0, r * pitch, calStyle.heatLabels, cell), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
                       tx(*labels[r]));

    // Only the columns the repaint touches; columns past the width are not drawn.
    const QRect clip = e->rect();
    const int firstWeek = std::max(0, (clip.left() - calStyle.heatLabels) / pitch);
    const int lastWeek = std::min(_grid.weeks - 1, (std::min(clip.right(), width()) - calStyle.heatLabels) / pitch);
    const qreal radius = cell / 4.0;
    const AppTheme& theme = t;
    const QColor empty = theme.role(theme.surfaceContainerHighest);
    const QColor gain = theme.shown(tone::green);
    const QColor loss = theme.shown(tone::red);
    p.setPen(Qt::NoPen);
    const int count = int(_days.size());
    for (int w = firstWeek; w <= lastWeek; ++w) {
        for (int r = 0; r < 7; ++r) {
            const auto index = _grid.dayAt(w, r, count);
            if (!index) continue;
            const CalendarDay& d = _days[std::size_t(*index)];
            QColor c = empty;
            if (d.sold > 0) {
                c = d.profitMinor < 0 ? loss : gain;
                c.setAlphaF(heatmapOpacity(d.profitMinor, _scale));
            }
            p.setBrush(c);
            p.drawRoundedRect(QRectF(cellRect(w, r, cell)), radius, radius);
        }
    }
}

bool BusinessHeatmap::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        if (const auto index = dayAtPoint(help->pos())) {
            const int position = *index + _grid.firstWeekday - 1;
            // The cell's rectangle goes along so that the tip closes as the pointer leaves the
            // cell.
            QToolTip::showText(help->globalPos(), plainToolTip(tipFor(*index)), this,
                               cellRect(position / 7, position % 7, cellSize()));
        } else {
            // Over a gap, a blank or a label an open tip closes, and ignoring the event lets Qt
            // offer it to the parent widgets.
            QToolTip::hideText();
            e->ignore();
        }
        return true;
    }
    return QWidget::event(e);
}

// ---- the section ----

QWidget* businessCalendar(const BusinessReport& r) {
    if (r.calendar.empty()) return nullptr;
    const AppTheme& t = AppTheme::current();
    auto* body = new QWidget;
    auto* col = flushColumn(body, space::m);
    // A first day that does not read as a date leaves nowhere to start the weeks from.
    if (const auto grid = heatmapGrid(r.calendar)) col->addWidget(new BusinessHeatmap(r.calendar, r.currency, *grid));

    ChartLine line;
    line.bars = true;
    line.caption = QString::fromUtf8(calBt::kProfitByDay) + currencySymbol(r.currency);
    // The chart takes whole units, while the labels below format the exact minor amount: at a
    // divisor of 100, 12345 is drawn as 123.45.
    const double divisor = double(minorUnitDivisor(r.currency));
    line.points.reserve(qsizetype(r.calendar.size()));
    for (const CalendarDay& d : r.calendar) line.points.append(double(d.profitMinor) / divisor);
    auto* chart = new AnswerChart(std::move(line));
    chart->setObjectName(QStringLiteral("biz-calendar-chart"));
    col->addWidget(chart);

    const CalendarExtremes ex = calendarExtremes(r.calendar);
    if (ex.best) {
        auto* wrap = new QWidget;
        wrap->setObjectName(QStringLiteral("biz-calendar-days"));
        auto* flow = new WrapLayout(space::m, space::xxs, wrap);
        const QFont font = t.bodyMedium.withSize(calStyle.lineSize).font();
        const QColor neutral = t.isDark ? t.shown(tone::grey) : t.role(t.onSurface);
        const CalendarDay& best = r.calendar[std::size_t(*ex.best)];
        QLabel* bestLabel = plainLabel(tx(calBs::kBestDay) + businessDayText(best.day) + tx(calBs::kComma) +
                                           calSigned(best.profitMinor, r.currency),
                                       font, neutral);
        bestLabel->setObjectName(QStringLiteral("biz-best-day"));
        bestLabel->setWordWrap(false);
        flow->addWidget(bestLabel);
        const CalendarDay& worst = r.calendar[std::size_t(*ex.worst)];
        // The worst day is shown only if it lost money. When the sole day with sales is a loss,
        // both labels name it.
        if (worst.profitMinor < 0) {
            QLabel* worstLabel = plainLabel(tx(calBs::kWorstDay) + businessDayText(worst.day) + tx(calBs::kComma) +
                                                calSigned(worst.profitMinor, r.currency),
                                            font, neutral);
            worstLabel->setObjectName(QStringLiteral("biz-worst-day"));
            worstLabel->setWordWrap(false);
            flow->addWidget(worstLabel);
        }
        QLabel* count = plainLabel(tx(calBs::kDaysWithSales) + QString::number(ex.withSales) +
                                       QString::fromUtf8(calBt::kOf) + QString::number(r.calendar.size()),
                                   font, t.role(t.onSurfaceVariant));
        count->setObjectName(QStringLiteral("biz-days-with-sales"));
        count->setWordWrap(false);
        flow->addWidget(count);
        col->addWidget(wrap);
    }
    return new BusinessSection(tx(calBs::kCalendar), tx(calBs::kCalendarAbout), body, QStringLiteral("biz-calendar"));
}

}  // namespace quandrel
