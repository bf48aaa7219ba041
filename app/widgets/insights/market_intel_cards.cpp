/*
 * Turns ready analysis results into small cards of text, built in the constructors and not changed
 * afterwards. A card with an icon or a verdict fills a body column with labels, and a helper sets
 * that column beside the extra view inside a shaded box; simpler cards put their labels into such
 * a box directly. Sentences are templates filled with arg(), so the order of the arguments has to
 * match the template's places. The decision card takes its wording from static text functions, and
 * its constructor relies on the order of the lines that moneyLines() returns.
 */
#include "widgets/insights/market_intel_cards.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "l10n/insight_panel_texts.h"
#include "theme/app_theme.h"
#include "theme/insight_style.h"
#include "theme/look_place.h"
#include "theme/smooth_painter.h"
#include "utils/money_text.h"
#include "widgets/insights/insight_parts.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {
namespace ip = insightPanelTexts;
using namespace insightKit;

namespace {


// Without a colour the label takes the muted text role. A given tone goes through shown() first,
// so callers pass base tones, not finished colours.
QLabel* intelSmall(const QString& text, std::optional<QRgb> color = std::nullopt) {
    const AppTheme& t = AppTheme::current();
    return plainLabel(text, AppTheme::textFont(st().noteSize), color ? t.shown(*color) : t.role(t.mutedText));
}

QLabel* intelSemiBold(const QString& text) {
    const AppTheme& t = AppTheme::current();
    return plainLabel(text, AppTheme::textFont(textSize::body, QFont::DemiBold), t.role(t.text));
}

// A whole number of percent with no decimals, rounded half away from zero.
QString intelWholePercent(double share) {
    // 0.125 gives 12.5 and so 13. Where roundedWhole yields no number the text is 0.
    return QString::number(wide::roundedWhole(share * 100.0).value_or(0));
}

// The shaded box of the intel cards: the strongest surface container at 60 %.
class IntelShadedBox final : public QWidget {
public:
    // column() casts whatever layout() returns, so the column installed here has to stay the box's
    // layout.
    IntelShadedBox() {
        auto* col = columnLayout(this, inset::compactPanel, space::xxs);
    }
    QVBoxLayout* column() const { return static_cast<QVBoxLayout*>(layout()); }

protected:
    // The theme is read at each paint and nothing is cached, so a repaint is enough for a new
    // look.
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        const AppTheme& t = themeOf(this);
        QColor c = t.role(t.surfaceContainerHighest);
        c.setAlphaF(st().shadeOpacity);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawRoundedRect(QRectF(rect()), radius::small, radius::small);
    }
};

// A compact card: an optional leading icon, a column, an optional trailing view.
QWidget* intelCompactCard(QWidget* lead, QVBoxLayout* body, QWidget* trail) {
    // Takes over the body column and the given views; a null lead or trail is left out. The body
    // alone stretches, and the side views stay at the top when the text wraps.
    auto* box = new IntelShadedBox;
    auto* row = flushRow(nullptr, st().gap);
    if (lead) row->addWidget(lead, 0, Qt::AlignTop);
    row->addLayout(body, 1);
    if (trail) row->addWidget(trail, 0, Qt::AlignTop);
    box->column()->addLayout(row);
    return box;
}

// Has no parent yet: the column must reach intelCompactCard(), which adds it to a row that owns it
// from then on.
QVBoxLayout* intelBodyColumn() {
    auto* col = new QVBoxLayout;
    col->setSpacing(space::hair);
    return col;
}

QString decisionKindText(const QString& source) {
    if (source == QLatin1String("auto_floor")) return tx(ip::kKindAutoFloor);
    if (source == QLatin1String("cold_stock_decay")) return tx(ip::kKindColdStock);
    if (source == QLatin1String("sell_through")) return tx(ip::kKindSellThrough);
    // A source not listed here appears under its raw key rather than vanishing.
    return source;
}

}  // namespace

// ---------------------------------------------------------------- decisions

QString DecisionsCard::title(const SourceScorecard& card) {
    // Anything but "raise" reads as the lowering text, a value new to this code included.
    return decisionKindText(card.source) + QStringLiteral(" · ") +
           tx(card.direction == QLatin1String("raise") ? ip::kDirectionRaise : ip::kDirectionLower);
}

QString DecisionsCard::hourLine(const QuietHourCheck& q) {
    const QString h = QString::number(q.scheduledHourUtc);
    // Two cases share this wording: the scheduled hour is quiet, or there is no quietest hour to
    // name. The test also guards the dereference below.
    if (q.scheduleIsQuiet || !q.quietestHourUtc) return tx(ip::kHourQuiet).arg(h);
    return tx(ip::kHourLoud).arg(h, QString::number(*q.quietestHourUtc));
}

// Returns two lines, or three when both control figures are present. The control line has to stay
// at index 2: the constructor colours and names it by that position.
QStringList DecisionsCard::moneyLines(const DecisionMoney& m, const QString& c) {
    QStringList lines;
    lines << tx(ip::kRevenueLine).arg(moneyText(m.revenueBeforeMinor, c), moneyText(m.revenueAfterMinor, c));
    lines << tx(ip::kMarginLine)
                 .arg(moneyText(m.marginBeforeMinor, c), moneyText(m.marginAfterMinor, c),
                      QString::number(m.costedBefore), QString::number(m.costedAfter));
    if (m.excessRevenueMinor && m.controlRevenueRatio) {
        // A ratio of 1.25 becomes (1.25 - 1) * 100 = 25. The percent sign is removed, so the
        // template receives the number alone.
        QString g = percentText((*m.controlRevenueRatio - 1.0) * 100.0, 0, true);
        g.remove(QLatin1Char('%'));
        const qint64 x = *m.excessRevenueMinor;
        // The sign is set by hand, so the amount must come without one: -500 gives a minus and the
        // text of 500, and 0 gets a plus. The value is widened before it is negated, as the lowest
        // qint64 has no positive counterpart.
        const QString sign = x < 0 ? QStringLiteral("−") : QStringLiteral("+");
        lines << tx(ip::kControlLine).arg(g, sign + wideMoneyText(x < 0 ? -wide::Int(x) : wide::Int(x), c));
    }
    return lines;
}

DecisionsCard::DecisionsCard(const DecisionReport& report, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("decisions-card"));
    auto* col = flushColumn(this, st().rowGap);
    const AppTheme& t = AppTheme::current();
    if (report.scorecards.empty()) col->addWidget(intelSmall(tx(ip::kDecisionsNone)));
    for (const SourceScorecard& card : report.scorecards) {
        QVBoxLayout* body = intelBodyColumn();
        body->addWidget(intelSemiBold(title(card)));
        // A missing share counts as 0: the text says 0 percent and the icon below is the alert
        // one.
        const double share = card.workedShare.value_or(0);
        body->addWidget(intelSmall(tx(ip::kDecisionsWorked).arg(QString::number(card.decisions), intelWholePercent(share))));
        if (card.money) {
            const QStringList lines = moneyLines(*card.money, report.currency);
            for (int i = 0; i < lines.size(); ++i) {
                std::optional<QRgb> color;
                // A third line exists only if excessRevenueMinor has a value, so it can be
                // dereferenced here. Zero counts with the gains and is cyan.
                if (i == 2) color = *card.money->excessRevenueMinor < 0 ? tone::yellow : tone::cyan;
                QLabel* l = intelSmall(lines[i], color);
                if (i == 2) l->setObjectName(QStringLiteral("decision-control"));
                body->addWidget(l);
            }
        }
        // Compares the unrounded share, so 0.496 is written as 50 percent and still gets the alert
        // icon.
        const bool worked = share >= 0.5;
        auto* icon = new IconView(worked ? QStringLiteral("check_circle") : QStringLiteral("error_outline"), st().icon,
                                  t.shown(worked ? tone::cyan : tone::yellow));
        icon->setObjectName(worked ? QStringLiteral("decision-worked") : QStringLiteral("decision-alert"));
        QWidget* c = intelCompactCard(nullptr, body, icon);
        c->setObjectName(QStringLiteral("decision-scorecard"));
        col->addWidget(c);
    }
    if (report.pending > 0) col->addWidget(intelSmall(tx(ip::kDecisionsPending).arg(report.pending)));
    QLabel* hour = intelSmall(hourLine(report.quietHour));
    hour->setObjectName(QStringLiteral("decision-hour"));
    col->addWidget(hour);
}

// ---------------------------------------------------------------- elasticity

ElasticityRow::ElasticityRow(const SkinElasticity& s, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("elasticity-row"));
    auto* outer = flushColumn(this);
    QVBoxLayout* body = intelBodyColumn();
    body->addWidget(intelSemiBold(s.marketHashName));
    body->addWidget(intelSmall(tx(ip::kElasticityRow)
                              .arg(decimalText(s.cheapPremium, 2), decimalText(s.pricyPremium, 2),
                                   decimalText(s.cheapSalesPerDay, 1), decimalText(s.pricySalesPerDay, 1))));
    // The untested wording and the muted colour are the default; a verdict that matches neither
    // word below keeps them.
    Text word = ip::kVerdictUntested;
    QColor color = AppTheme::current().role(AppTheme::current().mutedText);
    if (s.verdict == QLatin1String("insensitive")) {
        word = ip::kVerdictInsensitive;
        color = AppTheme::current().shown(tone::cyan);
    } else if (s.verdict == QLatin1String("sensitive")) {
        word = ip::kVerdictSensitive;
        color = AppTheme::current().shown(tone::red);
    }
    QLabel* verdict = plainLabel(tx(word), AppTheme::textFont(st().verdictSize, QFont::Bold), color);
    verdict->setWordWrap(false);
    verdict->setObjectName(QStringLiteral("elasticity-verdict"));
    outer->addWidget(intelCompactCard(nullptr, body, verdict));
}

ElasticityCard::ElasticityCard(const ElasticityReport& r, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("elasticity-card"));
    auto* col = flushColumn(this, st().rowGap);
    const AppTheme& t = AppTheme::current();
    // A share of 0.08 brings the box, with 8 as its percentage, and 0.1 does not. The comparison
    // further down is added in either case. A missing median premium is written as 1.
    if (r.daysAbovePremiumShare < 0.1) {
        auto* box = new IntelShadedBox;
        box->setObjectName(QStringLiteral("elasticity-untested-box"));
        box->column()->addWidget(plainLabel(tx(ip::kPremiumHeading), AppTheme::textFont(textSize::body, QFont::Bold),
                                            t.role(t.text)));
        QLabel* text = intelSmall(tx(ip::kPremiumText)
                                 .arg(decimalText(r.medianPremium.value_or(1.0), 2),
                                      decimalText(r.daysAbovePremiumShare * 100.0, 1)));
        text->setObjectName(QStringLiteral("elasticity-untested-text"));
        box->column()->addWidget(text);
        col->addWidget(box);
    }
    if (r.retention)
        col->addWidget(plainLabel(tx(ip::kRetention).arg(intelWholePercent(*r.retention)),
                                  AppTheme::textFont(textSize::small), t.role(t.mutedText)));
    col->addWidget(intelSmall(tx(ip::kCompared).arg(QString::number(r.skinsCompared), QString::number(r.skinsTracked))));
    int shown = 0;
    for (const SkinElasticity& s : r.skins) {
        // Untested skins are passed over before the count, so the 8 places go to rows that are
        // drawn, in the report's order. The gap goes in once, ahead of the first row, and is
        // absent when there is none.
        if (s.verdict == QLatin1String("untested")) continue;
        if (shown == 0) col->addSpacing(space::xs);
        col->addWidget(new ElasticityRow(s));
        if (++shown == 8) break;
    }
}

// ---------------------------------------------------------------- capital

ForecastCard::ForecastCard(const CapitalPlan& plan, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("forecast-card"));
    auto* outer = flushColumn(this);
    auto* box = new IntelShadedBox;
    box->column()->addWidget(intelSemiBold(tx(ip::kForecast).arg(moneyText(plan.forecastRevenueMinor, plan.currency),
                                                            moneyText(plan.forecastProfitMinor, plan.currency))));
    outer->addWidget(box);
}

IdleCapitalCard::IdleCapitalCard(const IdleCapital& idle, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("idle-capital-card"));
    auto* outer = flushColumn(this);
    auto* box = new IntelShadedBox;
    box->column()->addWidget(intelSemiBold(tx(ip::kIdleFrozen)
                                          .arg(moneyText(idle.frozenMinor, idle.currency),
                                               QString::number(idle.deadCopies), QString::number(idle.deadSkins))));
    // The line depends on a value being present, not on its size: a known 0 is still written.
    if (idle.foregonePerWeekMinor)
        box->column()->addWidget(intelSmall(tx(ip::kIdleForegone).arg(moneyText(*idle.foregonePerWeekMinor, idle.currency))));
    outer->addWidget(box);
}

StockoutRow::StockoutRow(const StockoutRisk& risk, const QString& currency, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("stockout-row"));
    auto* outer = flushColumn(this);
    QVBoxLayout* body = intelBodyColumn();
    body->addWidget(intelSemiBold(risk.marketHashName));
    body->addWidget(intelSmall(tx(ip::kStockout).arg(decimalText(risk.daysOfStock, 1), QString::number(risk.listed),
                                                moneyText(risk.profitAtRiskMinor, currency))));
    outer->addWidget(intelCompactCard(new IconView(QStringLiteral("trending_down"), st().icon,
                                              AppTheme::current().shown(tone::yellow)),
                                 body, nullptr));
}

StockGapRow::StockGapRow(const StockGap& gap, const QString& currency, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("stock-gap-row"));
    auto* outer = flushColumn(this);
    QVBoxLayout* body = intelBodyColumn();
    body->addWidget(intelSemiBold(gap.marketHashName));
    // The weekly profit fills the first place and the buying price the second; both are money
    // texts, so a swap would go unnoticed by the compiler.
    body->addWidget(intelSmall(tx(ip::kStockGap).arg(moneyText(gap.profitPerWeekMinor, currency),
                                                moneyText(gap.maxBuyPrice, currency))));
    outer->addWidget(intelCompactCard(new IconView(QStringLiteral("inventory_2"), st().icon,
                                              AppTheme::current().shown(tone::blue)),
                                 body, nullptr));
}

}  // namespace quandrel
