#include "screens/analytics/business_sections.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

#include "l10n/business_screen_texts.h"
#include "l10n/business_texts.h"
#include "screens/analytics/business_lines.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "theme/report_business_style.h"
#include "utils/money_text.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {
namespace {

namespace bs = businessScreenTexts;
namespace bt = businessTexts;
const style::BusinessReportStyle& bizSt = style::businessReport;

QString bizRu(const char* text) { return QString::fromUtf8(text); }

QString bizSigned(qint64 minor, const QString& currency) { return moneyText(minor, currency, {.showSign = true}); }

// The colour of a whole amount's sign: gain from 1, loss below 0, neutral at 0.
QColor bizSignColor(qint64 minor) {
    const AppTheme& t = AppTheme::current();
    if (minor >= 1) return t.shown(tone::green);
    if (minor < 0) return t.shown(tone::red);
    return t.shown(tone::grey);
}

QColor bizTone(double value) {
    const AppTheme& t = AppTheme::current();
    if (value > 0) return t.shown(tone::green);
    if (value < 0) return t.shown(tone::red);
    return t.shown(tone::grey);
}

// Figures that stand out: near white on the dark look, the text colour on the light one.
QColor bizBright() {
    const AppTheme& t = AppTheme::current();
    return t.isDark ? t.shown(tone::lightText) : t.role(t.onSurface);
}

QColor bizMuted() { return AppTheme::current().role(AppTheme::current().onSurfaceVariant); }

QLabel* bizLine(const QString& text, const QString& key, std::optional<QColor> color = std::nullopt,
                int weight = 400, qreal size = bizSt.lineSize) {
    const AppTheme& t = AppTheme::current();
    QLabel* l = plainLabel(text, t.bodyMedium.withSize(size).withWeight(weight), color);
    if (!key.isEmpty()) l->setObjectName(key);
    return l;
}

QLabel* bizMutedLine(const QString& text, const QString& key = {}) { return bizLine(text, key, bizMuted()); }

// A label and its value on one row, the value at the right.
QWidget* bizPair(const QString& label, const QString& value, QColor valueColor, const QString& key, int weight = 600) {
    auto* row = new QWidget;
    row->setObjectName(key);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(space::m);
    QLabel* l = bizLine(label, key + QStringLiteral("-label"), std::nullopt, weight);
    l->setWordWrap(true);
    line->addWidget(l, 1);
    QLabel* v = bizLine(value, key + QStringLiteral("-value"), valueColor, 700);
    v->setFont(monoStyle(v->font()));
    v->setWordWrap(false);
    line->addWidget(v, 0, Qt::AlignRight | Qt::AlignTop);
    return row;
}

QWidget* bizColumn(QVBoxLayout** out) {
    auto* w = new QWidget;
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(space::xs);
    *out = col;
    return w;
}

QString bizCount(qint64 n) { return QString::number(n); }

}  // namespace

// ---- BusyLine ----

BusyLine::BusyLine(bool busy, QWidget* parent) : QWidget(parent), _busy(busy), _anim(new QVariantAnimation(this)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(bizSt.busyLine);
    _anim->setStartValue(0.0);
    _anim->setEndValue(1.0);
    _anim->setDuration(1200);
    _anim->setLoopCount(-1);
    connect(_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        _phase = v.toReal();
        update();
    });
}

void BusyLine::setBusy(bool busy) {
    if (_busy == busy) return;
    _busy = busy;
    if (_busy && isVisible()) _anim->start();
    if (!_busy) _anim->stop();
    update();
}

QSize BusyLine::sizeHint() const { return {40, bizSt.busyLine}; }

void BusyLine::showEvent(QShowEvent*) {
    if (_busy) _anim->start();
}

void BusyLine::hideEvent(QHideEvent*) { _anim->stop(); }

void BusyLine::paintEvent(QPaintEvent*) {
    if (!_busy) return;
    QPainter p(this);
    const qreal w = width();
    const qreal band = w * 0.3;
    const qreal x = -band + (w + band) * _phase;
    p.fillRect(QRectF(x, 0, band, height()), AppTheme::current().shown(tone::cyan));
}

// ---- PeriodPills ----

namespace {

class BizPeriodSegment final : public QAbstractButton {
public:
    BizPeriodSegment(const QString& label, bool chosen, QWidget* parent = nullptr) : QAbstractButton(parent), _chosen(chosen) {
        setText(label);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(bizSt.pillHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    [[nodiscard]] QSize sizeHint() const override { return {80, bizSt.pillHeight}; }
    [[nodiscard]] QSize minimumSizeHint() const override { return {48, bizSt.pillHeight}; }

protected:
    void paintEvent(QPaintEvent*) override {
        const AppTheme& t = AppTheme::current();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor accent = t.shown(tone::cyan);
        if (_chosen) {
            QColor fill = accent;
            fill.setAlphaF(bizSt.pillFill);
            p.setPen(Qt::NoPen);
            p.setBrush(fill);
            p.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), bizSt.pillRadius - 2, bizSt.pillRadius - 2);
        }
        QFont f = t.labelLarge.font();
        f.setBold(true);
        p.setFont(f);
        p.setPen(_chosen ? accent : t.shown(tone::grey));
        if (!t.isDark && !_chosen) p.setPen(t.role(t.onSurface));
        p.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    bool _chosen;
};

class BizPillTrack final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        const AppTheme& t = AppTheme::current();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(t.isDark ? QColor::fromRgba(0xFF141C2A) : t.chipFill);
        p.drawRoundedRect(QRectF(rect()), bizSt.pillRadius, bizSt.pillRadius);
    }
};

}  // namespace

PeriodPills::PeriodPills(int days, bool busy, std::function<void(int)> onPick, QWidget* parent)
    : QWidget(parent), _days(days), _line(new BusyLine(busy)) {
    setObjectName(QStringLiteral("biz-period"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(space::xxs);
    auto* track = new BizPillTrack;
    auto* row = new QHBoxLayout(track);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const char* const labels[] = {bt::kDays7, bt::kDays30, bt::kDays90};
    for (std::size_t i = 0; i < kDays.size(); ++i) {
        const int d = kDays[i];
        auto* seg = new BizPeriodSegment(bizRu(labels[i]), d == days);
        seg->setObjectName(QStringLiteral("biz-period-%1").arg(d));
        connect(seg, &QAbstractButton::clicked, this, [onPick, d] {
            if (onPick) onPick(d);
        });
        row->addWidget(seg, 1);
    }
    col->addWidget(track);
    col->addWidget(_line);
}

QAbstractButton* PeriodPills::segment(int days) const {
    return findChild<QAbstractButton*>(QStringLiteral("biz-period-%1").arg(days));
}

// ---- BusinessSection ----

BusinessSection::BusinessSection(const QString& title, const QString& subtitle, QWidget* content, const QString& key,
                                 QWidget* parent)
    : QWidget(parent) {
    setObjectName(key);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* inner = new QWidget;
    auto* col = new QVBoxLayout(inner);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(space::s);
    col->addWidget(new KitSectionHeader(title));
    if (!subtitle.isEmpty()) {
        QLabel* sub = bizMutedLine(subtitle, key + QStringLiteral("-subtitle"));
        sub->setWordWrap(true);
        col->addWidget(sub);
    }
    if (content) col->addWidget(content);
    outer->addWidget(new KitPanel(inner));
}

// ---- text helpers ----

QString businessDayText(const QString& isoDate) {
    const QDate d = QDate::fromString(isoDate, Qt::ISODate);
    if (!d.isValid()) return isoDate;
    return QString::number(d.day()) + QLatin1Char(' ') + bizRu(bs::kMonths[d.month() - 1]);
}

QString businessWeekText(const QString& isoDate) {
    const QDate start = QDate::fromString(isoDate, Qt::ISODate);
    if (!start.isValid()) return isoDate;
    const QDate end = start.addDays(6);
    if (start.month() == end.month() && start.year() == end.year())
        return QString::number(start.day()) + QStringLiteral("–") + QString::number(end.day()) + QLatin1Char(' ') +
               bizRu(bs::kMonths[start.month() - 1]);
    return businessDayText(isoDate) + QStringLiteral(" – ") + businessDayText(end.toString(Qt::ISODate));
}

QString businessPct(std::optional<double> percent) {
    if (!percent) return noAmountText();
    return percentText(*percent, 1, true);
}

QString businessDays(std::optional<double> days) {
    if (!days) return noAmountText();
    const int digits = std::abs(*days) < 10 ? 1 : 0;
    return decimalText(*days, digits) + bizRu(bt::kDaysShort);
}

// ---- sections ----

QWidget* businessHeadline(const BusinessReport& r) {
    const PeriodComparison& c = r.comparison;
    const PeriodFigures& now = c.current;
    const QString& cur = r.currency;
    QVBoxLayout* col = nullptr;
    QWidget* body = bizColumn(&col);
    col->addWidget(bizLine(bizSigned(now.profitMinor, cur), QStringLiteral("biz-profit"), bizSignColor(now.profitMinor),
                           800, bizSt.headlineSize));
    std::optional<QString> change;
    if (c.profitChangePercent)
        change = percentText(*c.profitChangePercent);
    else if (c.profitDeltaMinor)
        change = bizSigned(*c.profitDeltaMinor, cur) + tx(bs::kToPrevious) + QString::number(r.days) + bizRu(bt::kDaysShort);
    if (change)
        col->addWidget(bizLine(*change, QStringLiteral("biz-change"),
                               c.profitDeltaMinor ? bizSignColor(*c.profitDeltaMinor) : bizSignColor(0), 600));
    if (now.fxCount > 0 && now.fxMinor != 0)
        col->addWidget(bizMutedLine(bizRu(bt::kFxBefore) + bizSigned(now.fxMinor, cur) + bizRu(bt::kFxSkins) +
                                        bizSigned(now.profitMinor - now.fxMinor, cur),
                                    QStringLiteral("biz-fx")));
    const PeriodFigures& was = c.previous;
    const auto withSub = [](QString value, std::optional<QString> sub) -> QString {
        return sub ? value + tx(bs::kJoin) + *sub : value;
    };
    col->addWidget(bizPair(bizRu(bt::kLanded),
                           withSub(moneyText(now.landedMinor, cur),
                                   c.landedChangePercent ? std::optional(percentText(*c.landedChangePercent)) : std::nullopt),
                           bizBright(), QStringLiteral("biz-fig-landed")));
    col->addWidget(bizPair(bizRu(bt::kSales),
                           withSub(bizCount(now.sold),
                                   c.soldChangePercent ? std::optional(percentText(*c.soldChangePercent)) : std::nullopt),
                           bizBright(), QStringLiteral("biz-fig-sold")));
    col->addWidget(bizPair(bizRu(bt::kMargin),
                           withSub(businessPct(now.marginPercent), tx(bs::kWas) + businessPct(was.marginPercent)),
                           bizTone(now.marginPercent.value_or(0)), QStringLiteral("biz-fig-margin")));
    const QString perSale = now.profitPerSaleMinor ? bizSigned(*now.profitPerSaleMinor, cur) : noAmountText();
    col->addWidget(bizPair(tx(bs::kPerSale),
                           withSub(perSale, was.profitPerSaleMinor
                                                ? std::optional(tx(bs::kWas) + bizSigned(*was.profitPerSaleMinor, cur))
                                                : std::nullopt),
                           bizSignColor(now.profitPerSaleMinor.value_or(0)), QStringLiteral("biz-fig-per-sale")));
    if (!c.comparable && c.caveat) {
        QLabel* caveat = bizLine(*c.caveat, QStringLiteral("biz-caveat"), AppTheme::current().shown(tone::yellow));
        caveat->setWordWrap(true);
        col->addWidget(caveat);
    }
    QStringList cover;
    if (now.costedCount < now.sold)
        cover << bizRu(bt::kNoCostBefore) + bizCount(now.sold - now.costedCount) + bizRu(bt::kOf) + bizCount(now.sold);
    if (now.estimatedCostCount > 0) cover << tx(bs::kEstimatedCost) + bizCount(now.estimatedCostCount);
    if (!cover.isEmpty()) col->addWidget(bizMutedLine(cover.join(tx(bs::kJoin)), QStringLiteral("biz-coverage")));
    const QString days = QString::number(r.days);
    return new BusinessSection(tx(bs::kHeadlineFor) + days + tx(bs::kHeadlineDays),
                               tx(bs::kHeadlineAbout) + days + tx(bs::kHeadlineAboutDays), body,
                               QStringLiteral("biz-headline"));
}

QWidget* businessCalendar(const BusinessReport& r) {
    if (r.calendar.empty()) return nullptr;
    QVBoxLayout* col = nullptr;
    QWidget* body = bizColumn(&col);
    const CalendarDay* best = nullptr;
    const CalendarDay* worst = nullptr;
    int withSales = 0;
    for (const CalendarDay& d : r.calendar) {
        if (d.sold <= 0) continue;
        ++withSales;
        if (!best || d.profitMinor > best->profitMinor) best = &d;
        if (!worst || d.profitMinor < worst->profitMinor) worst = &d;
    }
    // One figure per day until the heat map draws them.
    QStringList days;
    for (const CalendarDay& d : r.calendar)
        if (d.sold > 0) days << businessDayText(d.day) + bizRu(": ") + bizSigned(d.profitMinor, r.currency);
    if (!days.isEmpty()) {
        QLabel* list = bizMutedLine(days.join(tx(bs::kJoin)), QStringLiteral("biz-calendar-days"));
        list->setWordWrap(true);
        col->addWidget(list);
    }
    if (best) {
        col->addWidget(bizLine(tx(bs::kBestDay) + businessDayText(best->day) + tx(bs::kComma) +
                                   bizSigned(best->profitMinor, r.currency),
                               QStringLiteral("biz-best-day"), AppTheme::current().shown(tone::grey)));
        if (worst->profitMinor < 0)
            col->addWidget(bizLine(tx(bs::kWorstDay) + businessDayText(worst->day) + tx(bs::kComma) +
                                       bizSigned(worst->profitMinor, r.currency),
                                   QStringLiteral("biz-worst-day"), AppTheme::current().shown(tone::grey)));
        col->addWidget(bizMutedLine(tx(bs::kDaysWithSales) + QString::number(withSales) + bizRu(bt::kOf) +
                                        QString::number(r.calendar.size()),
                                    QStringLiteral("biz-days-with-sales")));
    }
    return new BusinessSection(tx(bs::kCalendar), tx(bs::kCalendarAbout), body, QStringLiteral("biz-calendar"));
}

QWidget* businessFlow(const BusinessReport& r) {
    const MoneyFlow& f = r.flow;
    const QString& cur = r.currency;
    QVBoxLayout* col = nullptr;
    QWidget* body = bizColumn(&col);
    const QString days = QString::number(r.days) + bizRu(bt::kDaysShort);
    const auto pieces = [](const FlowStage& s) -> QString {
        QString t = QString::number(s.count) + bizRu(bt::kPieces);
        if (s.uncosted >= 1) t += bizRu(bt::kUncostedOpen) + QString::number(s.uncosted) + bizRu(bt::kUncostedClose);
        return t;
    };
    const QColor bright = bizBright();
    const auto row = [&](const QString& label, const QString& detail, const QString& amount, const QString& key, bool sub) {
        QWidget* w = bizPair(label + tx(bs::kDetailGap) + detail, amount, bright, key, sub ? 400 : 600);
        if (sub) w->setContentsMargins(space::l, 0, 0, 0);
        col->addWidget(w);
    };
    row(bizRu(bt::kBoughtFor) + days, pieces(f.bought), moneyText(f.bought.amountMinor, cur), QStringLiteral("biz-flow-bought"), false);
    row(bizRu(bt::kInStock), pieces(f.inStock), moneyText(f.inStock.amountMinor, cur), QStringLiteral("biz-flow-stock"), false);
    const auto count = [](const FlowStage& s) -> QString { return QString::number(s.count) + bizRu(bt::kPieces); };
    row(bizRu(bt::kListed), count(f.listed), moneyText(f.listed.amountMinor, cur), QStringLiteral("biz-flow-listed"), true);
    row(bizRu(bt::kLocked), count(f.locked), moneyText(f.locked.amountMinor, cur), QStringLiteral("biz-flow-locked"), true);
    row(bizRu(bt::kIdle), count(f.idle), moneyText(f.idle.amountMinor, cur), QStringLiteral("biz-flow-idle"), true);
    if (f.frozen.count > 0)
        row(bizRu(bt::kFrozen), count(f.frozen), moneyText(f.frozen.amountMinor, cur), QStringLiteral("biz-flow-frozen"), true);
    row(bizRu(bt::kSoldFor) + days, count(f.sold), moneyText(f.sold.amountMinor, cur), QStringLiteral("biz-flow-sold"), false);
    QString hold = QString::number(f.inHold.count) + bizRu(bt::kSalesShort);
    if (f.nextSettlementAt) {
        const QDateTime at = f.nextSettlementAt->toLocalTime();
        hold += tx(bs::kNextRelease) + QString::number(at.date().day()) + QLatin1Char('.') +
                QStringLiteral("%1").arg(at.date().month(), 2, 10, QLatin1Char('0')) + tx(bs::kAt) +
                QString::number(at.time().hour()) + QLatin1Char(':') +
                QStringLiteral("%1").arg(at.time().minute(), 2, 10, QLatin1Char('0'));
    }
    row(bizRu(bt::kInHold), hold, moneyText(f.inHold.amountMinor, cur), QStringLiteral("biz-flow-hold"), false);
    QString balance;
    if (!f.spendableMinor)
        balance = tx(bs::kReadBalances);
    else if (f.accountsCovered < f.accountsTotal)
        balance = bizRu(bt::kByAccounts) + QString::number(f.accountsCovered) + bizRu(bt::kOf) +
                  QString::number(f.accountsTotal) + bizRu(bt::kAccounts);
    else
        balance = bizRu(bt::kAllAccounts);
    row(bizRu(bt::kSpendable), balance, f.spendableMinor ? moneyText(*f.spendableMinor, cur) : noAmountText(),
        QStringLiteral("biz-flow-balance"), false);
    return new BusinessSection(bizRu(bt::kFlow), tx(bs::kFlowAbout), body, QStringLiteral("biz-flow"));
}

QWidget* businessTurnover(const BusinessReport& r) {
    const Turnover& t = r.turnover;
    QVBoxLayout* col = nullptr;
    QWidget* body = bizColumn(&col);
    const QColor bright = bizBright();
    col->addWidget(bizPair(tx(bs::kTurnsPerYear),
                           t.turnsPerYear ? decimalText(*t.turnsPerYear) + bizRu(bt::kTimes) : noAmountText(),
                           AppTheme::current().shown(tone::cyan), QStringLiteral("biz-turns"), 400));
    QWidget* lasts = bizPair(tx(bs::kStockLasts), businessDays(t.daysOfStock), bright, QStringLiteral("biz-stock-lasts"), 400);
    lasts->setToolTip(plainToolTip(tx(bs::kStockLastsTip)));
    col->addWidget(lasts);
    col->addWidget(bizPair(tx(bs::kCogs), moneyText(t.cogsMinor, r.currency), bright, QStringLiteral("biz-cogs"), 400));
    col->addWidget(bizPair(tx(bs::kAvgStock), moneyText(t.avgStockMinor, r.currency), bright,
                           QStringLiteral("biz-avg-stock"), 400));
    if (const auto line = stockTurnsLine(t.turnsPerYear)) col->addWidget(bizMutedLine(*line, QStringLiteral("biz-turnover-line")));
    return new BusinessSection(bizRu(bt::kTurnover), tx(bs::kTurnoverAbout), body, QStringLiteral("biz-turnover"));
}

QWidget* businessGroups(const QString& title, const QString& subtitle, const std::vector<RoundGroup>& groups,
                        const std::function<QString(const QString&)>& labelOf, const QString& currency,
                        const QString& key) {
    if (groups.empty()) return nullptr;
    QVBoxLayout* col = nullptr;
    QWidget* body = bizColumn(&col);
    col->setSpacing(space::s);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const RoundGroup& g = groups[i];
        const QString rowKey = key + QStringLiteral("-%1").arg(i);
        QVBoxLayout* block = nullptr;
        QWidget* w = bizColumn(&block);
        w->setObjectName(rowKey);
        block->setSpacing(space::xxs);
        block->addWidget(bizPair(labelOf(g.key), businessPct(g.roiPercent), bizTone(g.roiPercent.value_or(0)),
                                 rowKey + QStringLiteral("-head")));
        QStringList parts;
        parts << QString::number(g.rounds) + bizRu(bt::kRounds);
        QString held = tx(bs::kHeld) + businessDays(g.medianDays);
        if (g.p75Days && g.p75Days != g.medianDays) held += tx(bs::kP75Open) + businessDays(g.p75Days) + bizRu(bt::kClose);
        parts << held << bizSigned(g.profitMinor, currency);
        if (g.lossShare > 0) parts << tx(bs::kInMinus) + percentText(g.lossShare * 100, 0, false);
        if (g.estimatedRounds > 0) parts << tx(bs::kEstimatedCost) + QString::number(g.estimatedRounds);
        if (g.roiPerDayPercent) parts << percentText(*g.roiPerDayPercent, 2, true) + tx(bs::kPerDay);
        QLabel* detail = bizMutedLine(parts.join(tx(bs::kJoin)), rowKey + QStringLiteral("-detail"));
        detail->setWordWrap(true);
        block->addWidget(detail);
        col->addWidget(w);
    }
    return new BusinessSection(title, subtitle, body, key);
}

QWidget* businessCohorts(const BusinessReport& r) {
    std::vector<const Cohort*> shown;
    for (auto it = r.cohorts.rbegin(); it != r.cohorts.rend(); ++it)
        if (it->bought >= 1 || it->goneOther >= 1) shown.push_back(&*it);
    if (shown.empty()) return nullptr;
    QVBoxLayout* col = nullptr;
    QWidget* body = bizColumn(&col);
    col->setSpacing(space::s);
    qint64 gone = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Cohort& c = *shown[i];
        gone += c.goneOther;
        const QString rowKey = QStringLiteral("biz-cohort-%1").arg(i);
        QVBoxLayout* block = nullptr;
        QWidget* w = bizColumn(&block);
        w->setObjectName(rowKey);
        block->setSpacing(space::xxs);
        if (c.sold != 0)
            block->addWidget(bizPair(businessWeekText(c.weekStart), bizSigned(c.profitMinor, r.currency),
                                     bizSignColor(c.profitMinor), rowKey + QStringLiteral("-head")));
        else
            block->addWidget(bizPair(businessWeekText(c.weekStart), bizRu(bt::kNotSoldYet), bizMuted(),
                                     rowKey + QStringLiteral("-head")));
        QStringList parts;
        parts << QString::number(c.bought) + bizRu(bt::kPiecesFor) + moneyText(c.outlayMinor, r.currency);
        QString sold = tx(bs::kSoldPart) + QString::number(c.sold);
        if (c.sellThroughPercent) sold += bizRu(bt::kOpen) + percentText(*c.sellThroughPercent, 0, false) + bizRu(bt::kClose);
        parts << sold;
        if (c.held > 0) parts << tx(bs::kOnHands) + QString::number(c.held);
        if (c.realisedRoiPercent) parts << tx(bs::kRoi) + percentText(*c.realisedRoiPercent);
        if (c.medianDays) parts << tx(bs::kInDays) + businessDays(c.medianDays);
        QLabel* detail = bizMutedLine(parts.join(tx(bs::kJoin)), rowKey + QStringLiteral("-detail"));
        detail->setWordWrap(true);
        block->addWidget(detail);
        col->addWidget(w);
    }
    if (gone > 0) {
        QLabel* note = bizMutedLine(tx(bs::kGoneBefore) + QString::number(gone) + tx(bs::kGoneAfter),
                                    QStringLiteral("biz-cohorts-gone"));
        note->setWordWrap(true);
        col->addWidget(note);
    }
    return new BusinessSection(bizRu(bt::kCohorts), tx(bs::kCohortsAbout), body, QStringLiteral("biz-cohorts"));
}

QWidget* businessSkins(const BusinessReport& r) {
    if (r.best.empty() && r.worst.empty()) return nullptr;
    QVBoxLayout* col = nullptr;
    QWidget* body = bizColumn(&col);
    col->setSpacing(space::s);
    const AppTheme& t = AppTheme::current();
    const auto lines = [&](const std::vector<SkinLine>& list, const char* heading, QRgb colour, const QString& key) {
        if (list.empty()) return;
        col->addWidget(bizLine(bizRu(heading), key, t.shown(colour), 700));
        for (const SkinLine& s : list) {
            QVBoxLayout* block = nullptr;
            QWidget* w = bizColumn(&block);
            const QString skinKey = QStringLiteral("biz-skin-") + s.marketHashName;
            w->setObjectName(skinKey);
            block->setSpacing(space::xxs);
            block->addWidget(bizPair(s.marketHashName, bizSigned(s.profitMinor, r.currency), bizSignColor(s.profitMinor),
                                     skinKey + QStringLiteral("-head")));
            if (!s.why.isEmpty()) {
                QLabel* why = bizMutedLine(s.why);
                why->setWordWrap(true);
                block->addWidget(why);
            }
            if (s.dominant) {
                auto* badge = new KitBadge(bizRu(bt::kOneSkin) + percentText(std::abs(s.shareOfProfit.value_or(0)) * 100, 0, false) +
                                               bizRu(bt::kOfPeriod),
                                           t.shown(tone::yellow));
                badge->setObjectName(skinKey + QStringLiteral("-dominant"));
                block->addWidget(badge, 0, Qt::AlignLeft);
            }
            col->addWidget(w);
        }
    };
    lines(r.best, bt::kBest, tone::green, QStringLiteral("biz-skins-best"));
    lines(r.worst, bt::kWorst, tone::softError, QStringLiteral("biz-skins-worst"));
    return new BusinessSection(bizRu(bt::kSkins), tx(bs::kSkinsAbout), body, QStringLiteral("biz-skins"));
}

QWidget* businessForecast(const BusinessReport& r) {
    QVBoxLayout* col = nullptr;
    QWidget* body = bizColumn(&col);
    const AppTheme& t = AppTheme::current();
    if (r.forecastRounds == 0) {
        QLabel* none = bizMutedLine(tx(bs::kNoForecastRounds), QStringLiteral("biz-forecast-none"));
        none->setWordWrap(true);
        col->addWidget(none);
    } else {
        const QString ratio = r.forecastRatio ? tx(bs::kCameTrue) + percentText(*r.forecastRatio * 100, 0, false) +
                                                    bizRu(bt::kOfPromised)
                                              : noAmountText();
        const bool met = r.forecastRatio && *r.forecastRatio >= 0.9;
        col->addWidget(bizLine(ratio, QStringLiteral("biz-forecast-ratio"), t.shown(met ? tone::green : tone::yellow), 800,
                               textSize::title));
        col->addWidget(bizMutedLine(QString::number(r.forecastRounds) + bizRu(bt::kPromised) +
                                        bizSigned(r.forecastPromisedMinor, r.currency) + bizRu(bt::kMade) +
                                        bizSigned(r.forecastMadeMinor, r.currency),
                                    QStringLiteral("biz-forecast-totals")));
        QStringList weeks;
        for (const ForecastWeek& w : r.forecastWeeks)
            if (w.rounds > 0) weeks << businessDayText(w.weekStart) + bizRu(": ") + percentText(w.ratio.value_or(0) * 100, 0, false);
        if (weeks.size() >= 2) {
            QLabel* byWeek = bizMutedLine(bizRu(bt::kByWeek) + bizRu(": ") + weeks.join(tx(bs::kJoin)),
                                          QStringLiteral("biz-forecast-weeks"));
            byWeek->setWordWrap(true);
            col->addWidget(byWeek);
        }
    }
    return new BusinessSection(bizRu(bt::kForecast), tx(bs::kForecastAbout), body, QStringLiteral("biz-forecast"));
}

namespace {

// The exactness note's tinted box.
class BizTintBox final : public QWidget {
public:
    BizTintBox(QRgb tint, QWidget* child) : _tint(tint) {
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(bizSt.boxPadding, bizSt.boxPadding, bizSt.boxPadding, bizSt.boxPadding);
        l->addWidget(child);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = AppTheme::current().shown(_tint);
        fill.setAlphaF(bizSt.boxFill);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()), bizSt.boxRadius, bizSt.boxRadius);
    }

private:
    QRgb _tint;
};

}  // namespace

QWidget* businessExactness(const BusinessReport& r) {
    const AppTheme& t = AppTheme::current();
    const bool exact = r.exactRubShare && *r.exactRubShare >= 0.999;
    QLabel* text = nullptr;
    if (exact) {
        text = bizLine(bizRu(bt::kExact), QStringLiteral("biz-exactness-text"), t.shown(tone::green));
    } else {
        QString s = bizRu(bt::kEstimatedRub);
        if (r.exactRubShare && *r.exactRubShare > 0)
            s += bizRu(bt::kExactShare) + percentText(*r.exactRubShare * 100, 0, false) + bizRu(bt::kClose);
        s += bizRu(bt::kDeposits);
        if (r.estimatedSaleCosts >= 1)
            s += bizRu(bt::kMarketEstimate) + QString::number(r.estimatedSaleCosts) + bizRu(bt::kSalesOfPeriod);
        text = bizLine(s, QStringLiteral("biz-exactness-text"), t.shown(tone::grey));
        if (!t.isDark) inkLabel(text, t.role(t.onSurface));
    }
    text->setWordWrap(true);
    auto* box = new BizTintBox(exact ? tone::green : tone::yellow, text);
    box->setObjectName(QStringLiteral("biz-exactness"));
    return box;
}

QWidget* businessTextList(const QString& title, const QString& subtitle, const QStringList& lines, const QString& key) {
    if (lines.isEmpty()) return nullptr;
    QVBoxLayout* col = nullptr;
    QWidget* body = bizColumn(&col);
    for (const QString& line : lines) {
        QLabel* l = bizLine(line, {});
        l->setWordWrap(true);
        col->addWidget(l);
    }
    return new BusinessSection(title, subtitle, body, key);
}

}  // namespace quandrel
