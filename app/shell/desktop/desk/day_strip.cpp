/*
 * Shows the last day as a row of tappable figures with an optional trace of sales beneath it. The
 * constructor makes one area per entry of figures(), and refresh(), run at once and again on each
 * change of the live figures, refills those areas by index. The number and order of the entries
 * must therefore stay the same between calls. Taps on a figure or on the trace pass a section name
 * to the one callback given at construction.
 */
#include "shell/desktop/desk/day_strip.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "theme/clicks.h"
#include "l10n/now_texts.h"
#include "shell/live/live_figures.h"
#include "theme/app_theme.h"
#include "theme/desk_style.h"
#include "widgets/kit/charts/light_trace.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/delayed_tip.h"
#include "widgets/kit/neon_figures.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {
namespace {

using namespace now_texts;

const QString kDayDash = QStringLiteral("—");

// A spot of the strip that opens a section when tapped and tells what it opens after 500 ms.
class DayTapArea : public QWidget {
public:
    explicit DayTapArea(std::function<void()> onTap) : _onTap(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
        DelayedTip::attach(this);
    }
    void setTip(const QString& tip) { setToolTip(plainToolTip(tip)); }

protected:
    // Acts on release, and only for a left click that ends inside, so dragging off the area
    // cancels the tap. The event is accepted before the callback, and nothing of the widget is
    // touched after it.
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (isLeftClickInside(*this, *e) && _onTap) {
            e->accept();
            _onTap();
            return;
        }
        QWidget::mouseReleaseEvent(e);
    }

private:
    std::function<void()> _onTap;
};

// One figure: its value large in the neon style, shrunk to its width, its label under it.
class DayFigureArea final : public DayTapArea {
public:
    DayFigureArea(std::function<void()> onTap, bool compact) : DayTapArea(std::move(onTap)) {
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(compact ? 0 : 2);
        _value = new NeonFigure(QString(), QColor::fromRgba(tone::muted), compact ? 20 : 27, true);
        _value->setScaleDown(true);
        _value->setObjectName(QStringLiteral("day-value"));
        l->addWidget(_value);
        // The desk's wall is dark in every look: labels and figures take their own colours, not
        // the ones darkened for a light page.
        auto colour = [] { return AppTheme::current().role(tone::muted); };
        _label = new ClampedText(QString(), AppTheme::textFont(compact ? 11.5 : 12), colour, 1);
        _label->setObjectName(QStringLiteral("day-label"));
        l->addWidget(_label);
    }
    // Called on each refresh, so the value's colour follows both the figure and the current theme.
    // The object name is the figure's key, such as "day-profit".
    void show(const DayFigure& figure) {
        setObjectName(figure.key);
        _value->setText(figure.value);
        _value->setColor(AppTheme::current().role(figure.color));
        _label->setText(figure.label);
        setTip(figure.tooltip);
    }

private:
    NeonFigure* _value;
    ClampedText* _label;
};

}  // namespace

DayStrip::DayStrip(LiveFigures& live, std::function<void(const QString&)> onOpen, bool compact, qreal traceHeight,
                   QWidget* parent)
    : QWidget(parent), _live(&live), _onOpen(std::move(onOpen)), _compact(compact),
      _traceHeight(traceHeight), _column(new QVBoxLayout(this)), _row(new QHBoxLayout), _traceBox(nullptr) {
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(0);
    _row->setContentsMargins(0, 0, 0, 0);
    _row->setSpacing(compact ? space::s : space::l);
    _column->addLayout(_row);
    // This first pass only sets how many areas there are and what each opens; their texts arrive
    // with the refresh() below.
    for (const DayFigure& f : figures(live)) {
        // Copied because the lambda outlives the list that the loop runs over. The section is
        // fixed here: a later refresh changes what a figure shows, not where it leads.
        const QString opens = f.opens;
        auto* area = new DayFigureArea(
            [this, opens] {
                if (_onOpen) _onOpen(opens);
            },
            compact);
        _figures.push_back(area);
        _row->addWidget(area, 1);
    }
    // Maximum lets the strip shrink but not grow taller than its size hint, so spare height goes
    // elsewhere.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    connect(&live, &LiveFigures::changed, this, &DayStrip::refresh);
    refresh();
}

DayStrip::~DayStrip() = default;

QList<DayFigure> DayStrip::figures(const LiveFigures& live) {
    QList<DayFigure> out;

    DayFigure profit;
    profit.key = QStringLiteral("day-profit");
    profit.value = live.dayProfitText().value_or(kDayDash);
    profit.label = tx(last24h);
    if (const auto stale = live.dayStaleWords()) profit.label += QStringLiteral(" · ") + *stale;
    // An unknown profit is muted, a loss red, and the rest green: -150 is red, while 0 is green.
    profit.color = QColor::fromRgba(!live.dayProfitMinor     ? tone::muted
                                    : *live.dayProfitMinor < 0 ? tone::red
                                                               : tone::green);
    profit.tooltip = tx(profitTip);
    if (const auto note = live.dayCostNote()) profit.tooltip += QStringLiteral(" (~ ") + *note + QStringLiteral(")");
    profit.tooltip += tx(openSalesTail);
    profit.opens = QStringLiteral("sales");
    out.append(profit);

    DayFigure sales;
    sales.key = QStringLiteral("day-sales");
    // No count gives a dash with the plural label, while a known count of zero shows "0" with the
    // form chosen for it.
    sales.value = live.daySold ? QString::number(*live.daySold) : kDayDash;
    sales.label = live.daySold ? LiveFigures::plural(*live.daySold, tx(saleOne), tx(saleFew), tx(saleMany)) : tx(saleMany);
    sales.color = QColor::fromRgba(style::dayStrip.salesInk);
    sales.tooltip = tx(salesTip);
    sales.opens = QStringLiteral("sales");
    out.append(sales);

    // The balance and the hold read alike: a sum in the main currency that opens the balances.
    const auto balanceFigure = [&](const QString& key, const std::optional<qint64>& minor, const QString& label, QRgb ink,
                                   const QString& tooltip) {
        // Only an absent amount becomes a dash; a zero is still written as a sum of money.
        out.append(DayFigure{key, minor ? live.money(*minor, live.mainCurrency) : kDayDash, label, QColor::fromRgba(ink),
                             tooltip, QStringLiteral("balances")});
    };
    balanceFigure(QStringLiteral("day-balance"), live.marketMinor, tx(balance), tone::yellow, tx(balanceTip));
    balanceFigure(QStringLiteral("day-hold"), live.holdMinor, tx(onHold), style::dayStrip.holdInk, tx(holdTip));
    return out;
}

TraceRun DayStrip::dayRun(const LiveFigures& live) {
    // Read once, so both ends of the window come from the same moment and lie exactly 86,400
    // seconds apart.
    const QDateTime to = live.now();
    const QDateTime from = to.addSecs(-24 * 3600);
    QList<TraceSale> sales;
    // The recent sales go in unfiltered, each with its own currency; the window and the day's
    // total travel beside them to salesRun().
    for (const RecentSale& s : live.recentSales) sales.append({s.confirmedAt, s.netProfit, s.currency});
    return salesRun(sales, from, to, live.dayProfitMinor, live.dayCurrency);
}

// Five labels from the oldest to now, six hours apart, matching the 24 hours of dayRun().
QStringList DayStrip::traceLabels() { return {tx(trace24h), tx(trace18h), tx(trace12h), tx(trace6h), tx(traceNow)}; }

// Asks isHidden() rather than isVisible(), so the answer holds even while the strip's own window
// is not on screen.
bool DayStrip::showsTrace() const { return _traceBox && !_traceBox->isHidden(); }

void DayStrip::setTraceHeight(qreal traceHeight) {
    if (traceHeight == _traceHeight) return;
    _traceHeight = traceHeight;
    // Deleting the box also deletes the trace inside it, so both pointers are cleared before
    // refresh() tests them. With a new height of 0, refresh() builds no box.
    delete _traceBox;  // its trace's height is fixed when made
    _traceBox = nullptr;
    _trace = nullptr;
    refresh();
}

void DayStrip::refresh() {
    if (!_live) return;
    const QList<DayFigure> shown = figures(*_live);
    // Pairs areas with figures by position and stops at the shorter list. The cast holds because
    // the constructor puts only DayFigureArea objects into the list.
    for (size_t i = 0; i < _figures.size() && qsizetype(i) < shown.size(); ++i)
        static_cast<DayFigureArea*>(_figures[i])->show(shown.at(qsizetype(i)));

    // The trace needs a positive height and a known profit; a profit of 0 counts as known.
    const bool wanted = _traceHeight > 0 && _live->dayProfitMinor.has_value();
    // Built the first time it is wanted, so a strip of height 0 never makes one; later refreshes
    // only hand the existing trace a new run.
    if (wanted && !_traceBox) {
        auto* box = new DayTapArea([this] {
            if (_onOpen) _onOpen(QStringLiteral("sales"));
        });
        box->setObjectName(QStringLiteral("day-trace"));
        box->setTip(tx(traceTip));
        auto* l = new QVBoxLayout(box);
        l->setContentsMargins(0, _compact ? 4 : 10, 0, 0);
        // The height is rounded to whole pixels: 63.5 becomes 64.
        _trace = new LightTrace(dayRun(*_live), int(std::lround(_traceHeight)), traceLabels());
        // Lets clicks pass through the trace to the box around it, which handles the tap.
        _trace->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->addWidget(_trace);
        _traceBox = box;
        _column->addWidget(box);
    } else if (wanted) {
        _trace->setRun(dayRun(*_live));
    }
    // When the profit becomes unknown the box is hidden, not deleted, and it comes back with a
    // fresh run once there is a profit again.
    if (_traceBox) _traceBox->setVisible(wanted);
}

}  // namespace quandrel
