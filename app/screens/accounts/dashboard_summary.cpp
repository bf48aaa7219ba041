/*
 * Turns account, profit, portfolio, sales and market data into the short texts, pills and cards
 * shown around the account list. fleetFigures() reduces the raw lists to a FleetFigures, which
 * fleetHeadText() and fleetSubLine() format and FleetLine lays out with its pills. summaryPills()
 * stops one step earlier and returns plain descriptions, not widgets. The two cards copy what they
 * need in their constructors and share one background painter. None of the widgets has a setter
 * for its data, so changed figures need a new widget.
 */
#include "screens/accounts/dashboard_summary.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "l10n/dashboard_texts.h"
#include "shell/live/live_figures.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "theme/smooth_painter.h"
#include "utils/money_text.h"
#include "utils/ru_plural.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/sparkline.h"
#include "widgets/kit/status_views.h"
#include "widgets/kit/wrap_layout.h"

namespace quandrel {

namespace dbt = dashboardTexts;

namespace {

// Decodes the text as UTF-8, since a Latin-1 reading would garble Cyrillic.
QString dsRu(const char* text) { return QString::fromUtf8(text); }

// Background of both cards, to be called from their paintEvent(), because the painter opens on the
// widget itself. The theme is looked up at each paint, whereas the labels on the cards get their
// colours once, in the constructors.
void paintPlainPanel(QWidget* w) {
    SmoothPainter p(w);
    const AppTheme& t = AppTheme::current();
    p.setPen(Qt::NoPen);
    p.setBrush(withOpacity(t.role(t.surfaceContainerHighest), 0.6));
    p.drawRoundedRect(QRectF(w->rect()), radius::control, radius::control);
}

// One mover's line; the whole line opens the skin.
class MoverLine final : public QWidget {
public:
    // Keeps the full name in _name, because the label's own text is cut to fit and could not be
    // handed to onOpen.
    MoverLine(const MarketMover& m, std::function<void(const QString&)> onOpen, QWidget* parent = nullptr)
        : QWidget(parent), _name(m.marketHashName), _onOpen(std::move(onOpen)) {
        setObjectName(QStringLiteral("mover-line"));
        setCursor(Qt::PointingHandCursor);
        const AppTheme& t = AppTheme::current();
        // Strictly above zero counts as up, so a change of exactly 0 takes the down arrow and red.
        const bool up = m.percentChange > 0;
        const QRgb colour = up ? tone::cyan : tone::red;
        auto* row = rowLayout(this, QMargins(0, space::hair, 0, space::hair), space::s);
        row->addWidget(new IconView(up ? QStringLiteral("arrow_upward") : QStringLiteral("arrow_downward"), 16,
                                    QColor::fromRgba(colour)));
        auto* name = plainLabel(QString(), t.bodySmall, t.role(t.text));
        name->setObjectName(QStringLiteral("mover-name"));
        // With the Ignored policy a long name does not widen the line: the label takes the width
        // left by the icon and the percentage, down to 40 pixels. It also keeps the shortened text
        // set in resizeEvent() from changing the line's width in turn.
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        name->setMinimumWidth(40);
        name->setText(m.marketHashName);
        name->setToolTip(plainToolTip(m.marketHashName));
        _nameLabel = name;
        row->addWidget(name, 1);
        auto* change = plainLabel(percentText(m.percentChange), t.bodySmall.withWeight(QFont::Bold), t.shown(colour));
        change->setObjectName(QStringLiteral("mover-change"));
        row->addWidget(change);
    }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        // Qt passes a resize to the layout before this handler, so the label already has its new
        // width. The cut starts from _name and not from the label's current text; otherwise a line
        // made narrow and then wide again would not get its letters back.
        _nameLabel->setText(_nameLabel->fontMetrics().elidedText(_name, Qt::ElideRight, std::max(0, _nameLabel->width())));
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // Acts on release and only inside the line, so a press can be called off by dragging away.
        // An empty onOpen is allowed and makes the line inert.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && _onOpen) _onOpen(_name);
    }

private:
    QString _name;
    QLabel* _nameLabel = nullptr;
    std::function<void(const QString&)> _onOpen;
};

}  // namespace

// The counts are independent of each other, not shares of a whole. With three accounts, two of
// them running, and one problem that both needs the user and is a trade ban, the result is trading
// 2, total 3, needingUser 1 and tradeBans 1.
FleetFigures fleetFigures(const std::vector<MarketAccount>& accounts,
                          const QHash<QString, std::optional<AccountProblem>>& problems,
                          const std::optional<std::vector<AccountPnl>>& pnl,
                          const std::optional<std::vector<PortfolioTotal>>& portfolio) {
    FleetFigures f;
    f.total = int(accounts.size());
    for (const MarketAccount& a : accounts) {
        if (a.running) ++f.trading;
        if (a.autoMode) ++f.automatic;
    }
    for (auto it = problems.constBegin(); it != problems.constEnd(); ++it) {
        // An entry without a value stands for an account with no problem and must be skipped
        // before the dereferences below.
        if (!it.value()) continue;
        if (it.value()->needsUser) ++f.needingUser;
        if (it.value()->isTradeBan()) ++f.tradeBans;
    }
    // The first account decides the currency of the week's profit. The empty check is needed
    // because front() on an empty vector is undefined.
    if (!accounts.empty()) f.weekCurrency = accounts.front().currency;
    // weekProfit stays unset when there is no profit data or no account, which fleetSubLine()
    // treats differently from a profit of 0.
    if (pnl && !pnl->empty() && !accounts.empty()) f.weekProfit = pnlProfitIn(*pnl, f.weekCurrency);
    // Takes the first total alone; adding the others would mix currencies.
    if (portfolio && !portfolio->empty()) f.portfolio = portfolio->front();
    return f;
}

// The verb agrees with the number trading, not with the total: 1 of 3 takes kTradesOne, 2 of 3
// takes kTradesMany. The last two plural forms get the same text because a verb has just a
// singular and a plural.
QString fleetHeadText(const FleetFigures& f) {
    return QString::number(f.trading) + dsRu(dbt::kOf) + QString::number(f.total) + QLatin1Char(' ') +
           ruPlural(f.trading, dsRu(dbt::kTradesOne), dsRu(dbt::kTradesMany), dsRu(dbt::kTradesMany));
}

// Tests whether a part is present, not its amount, so a weekly profit of 0 is still printed. The
// separator appears only when both parts are there.
QString fleetSubLine(const FleetFigures& f) {
    QStringList parts;
    if (f.weekProfit) parts << dsRu(dbt::kWeek) + moneyText(*f.weekProfit, f.weekCurrency, {.showSign = true});
    if (f.portfolio) parts << dsRu(dbt::kPortfolioPart) + moneyText(f.portfolio->value, f.portfolio->currency);
    return parts.join(QStringLiteral(" · "));
}

// Adds the head text first, then the pills from most to least urgent. _pills is filled in the same
// order as the layout, and pills() promises that order to its callers.
FleetLine::FleetLine(const FleetFigures& f, bool allAutomatic, bool compact, std::function<void()> onAutoMode,
                     QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("fleet-line"));
    const AppTheme& t = AppTheme::current();
    auto* column = flushColumn(this, space::xxs);
    // The head and its pills wrap on a narrow list rather than cutting the pills' texts.
    auto* headBox = new QWidget;
    auto* head = new WrapLayout(space::s, space::xs, headBox);
    _head = plainLabel(fleetHeadText(f), AppTheme::textFont(18, QFont::Bold), t.role(t.text));
    _head->setObjectName(QStringLiteral("fleet-head"));
    head->addWidget(_head);
    // A zero count makes no pill at all, so pills() holds between one and three entries and an
    // index does not identify a pill; the object names do.
    if (f.needingUser > 0) {
        CountPill::Options o;
        o.color = QColor::fromRgba(tone::red);
        o.selected = true;
        auto* pill = new CountPill(QString::number(f.needingUser) + QLatin1Char(' ') +
                                       ruPlural(f.needingUser, dsRu(dbt::kNeedsOne), dsRu(dbt::kNeedsMany),
                                                dsRu(dbt::kNeedsMany)) +
                                       dsRu(dbt::kYou),
                                   o);
        pill->setObjectName(QStringLiteral("fleet-needs"));
        _pills << pill;
        head->addWidget(pill);
    }
    if (f.tradeBans > 0) {
        CountPill::Options o;
        o.color = QColor::fromRgba(tone::yellow);
        o.selected = true;
        o.tooltip = dsRu(dbt::kUnderBanTip);
        auto* pill = new CountPill(QString::number(f.tradeBans) + dsRu(dbt::kUnderBan), o);
        pill->setObjectName(QStringLiteral("fleet-ban"));
        _pills << pill;
        head->addWidget(pill);
    }
    // The auto pill is made in both cases and is the one pill here with a tap action, so
    // onAutoMode can be moved into it.
    CountPill::Options o;
    o.selected = true;
    o.onTap = std::move(onAutoMode);
    QString autoText;
    // allAutomatic is the caller's word and is not checked against f.automatic and f.total. The
    // compact flag shortens the text of this branch alone; the other branch spells out the counts,
    // for example 1 of 3.
    if (allAutomatic) {
        o.color = QColor::fromRgba(tone::cyan);
        o.leadingIcon = QStringLiteral("auto_mode");
        o.tooltip = dsRu(dbt::kAutoAllTip);
        autoText = dsRu(compact ? dbt::kAutoShort : dbt::kAutoLong);
    } else {
        o.color = QColor::fromRgba(tone::yellow);
        o.leadingIcon = QStringLiteral("tune");
        o.tooltip = dsRu(dbt::kAutoSomeTip);
        autoText = dsRu(dbt::kAutoSome) + QString::number(f.automatic) + dsRu(dbt::kOf) + QString::number(f.total);
    }
    auto* autoPill = new CountPill(autoText, o);
    autoPill->setObjectName(QStringLiteral("fleet-auto"));
    _pills << autoPill;
    head->addWidget(autoPill);
    column->addWidget(headBox);
    const QString sub = fleetSubLine(f);
    _sub = plainLabel(sub, monoStyle(AppTheme::textFont(textSize::small)), t.shown(tone::grey));
    _sub->setObjectName(QStringLiteral("fleet-sub"));
    column->addWidget(_sub);
    // Has to follow addWidget(): a label still without a parent would open as a window of its own
    // when made visible. Hidden, it takes no room in the column.
    _sub->setVisible(!sub.isEmpty());
}

QString FleetLine::headText() const { return _head->text(); }

QRgb healthScoreColour(qint64 score) {
    // Tested from the top down, so 79 falls through to yellow and 49 to red.
    if (score >= 80) return tone::green;
    if (score >= 50) return tone::yellow;
    return tone::red;
}

// The order of the push_back calls is the order of the pills. Health, deals, portfolio and revenue
// depend on their inputs, while recap and analytics are added regardless, so the result has at
// least two entries.
std::vector<SummaryPill> summaryPills(const SummaryInputs& in) {
    std::vector<SummaryPill> out;
    if (in.healthScore) {
        SummaryPill p{QStringLiteral("health"), tx(dbt::kHealth) + QLatin1Char(' ') + QString::number(*in.healthScore),
                      healthScoreColour(*in.healthScore), QStringLiteral("favorite"), false, std::nullopt};
        // A missing issue count is treated as 0, which leaves the score alone and the pill unlit.
        // With a score of 72 and 3 issues the pill is yellow, lit, and has the count and its
        // plural noun after the score.
        const qsizetype n = in.issueCount.value_or(0);
        if (n > 0) {
            p.text += QStringLiteral(" · ") + QString::number(n) + QLatin1Char(' ') +
                      ruPlural(n, dsRu(dbt::kProblemOne), dsRu(dbt::kProblemFew), dsRu(dbt::kProblemMany));
            p.lit = true;
        }
        out.push_back(std::move(p));
    }
    // Missing and empty differ here: without a value there is no pill, while an empty list gives
    // an unlit pill saying there are no deals. Portfolio and sales below leave their pill out in
    // both cases.
    if (in.deals) {
        SummaryPill p{QStringLiteral("deals"), dsRu(dbt::kNoDeals), tone::yellow, QStringLiteral("currency_exchange"),
                      !in.deals->empty(), tx(dbt::kDealsTip)};
        if (!in.deals->empty()) {
            double best = 0;
            bool first = true;
            for (const BuyRecommendation& d : *in.deals) {
                const double v = d.lisSkinsNetProfitPercent.value_or(0);
                // The first flag lets the first deal set the start value, so a list of losses
                // reports its best one and not 0: from -4 and -1.5 the result is -1.5. A deal
                // without a percentage counts as 0 and would beat both.
                if (first || v > best) best = v;
                first = false;
            }
            p.text = dsRu(dbt::kDeals) + dealsCountText(qsizetype(in.deals->size())) + dsRu(dbt::kDealsUpTo) +
                     percentText(best, 0, false);
        }
        out.push_back(std::move(p));
    }
    if (in.portfolio && !in.portfolio->empty()) {
        const PortfolioTotal& first = in.portfolio->front();
        out.push_back({QStringLiteral("portfolio"), tx(dbt::kPortfolio) + QLatin1Char(' ') + moneyText(first.value, first.currency),
                       std::nullopt, QStringLiteral("pie_chart"), false, std::nullopt});
    }
    if (in.sales && !in.sales->empty()) {
        const CurrencyTotal& first = in.sales->front();
        out.push_back({QStringLiteral("revenue"), dsRu(dbt::kRevenue) + moneyText(first.totalRevenue, first.currency),
                       std::nullopt, QStringLiteral("bar_chart"), false, std::nullopt});
    }
    out.push_back({QStringLiteral("recap"), tx(dbt::kRecap), std::nullopt, QStringLiteral("auto_awesome"), false,
                   std::nullopt});
    out.push_back({QStringLiteral("analytics"), dsRu(dbt::kAnalytics), std::nullopt, QStringLiteral("insights"), false,
                   tx(dbt::kAnalyticsTip)});
    return out;
}

PortfolioTrendCard::PortfolioTrendCard(const QString& currency, const std::vector<PortfolioSnapshotPoint>& history,
                                       QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("portfolio-trend"));
    // Pointers into history, to filter and sort without copying the points. They are used in this
    // constructor alone; the sparkline gets copies in readings.
    std::vector<const PortfolioSnapshotPoint*> own;
    // Amounts in different currencies can't share one curve, so other currencies are dropped.
    for (const PortfolioSnapshotPoint& p : history)
        if (p.currency() == currency) own.push_back(&p);
    // The input may come in any order. A stable sort keeps points with equal times in the order
    // they were given.
    std::stable_sort(own.begin(), own.end(), [](const auto* a, const auto* b) { return a->capturedAt() < b->capturedAt(); });
    QList<SparkReading> readings;
    for (const PortfolioSnapshotPoint* p : own) {
        SparkReading r;
        r.totalValueMinor = p->totalValue();
        r.currency = p->currency();
        r.capturedAt = p->capturedAt();
        // A missing count is left at the reading's default and not written as a number.
        if (p->accountsCounted()) r.accountsCounted = int(*p->accountsCounted());
        if (p->accountsTotal()) r.accountsTotal = int(*p->accountsTotal());
        readings << r;
    }
    // Counts the points left after the currency filter, so it can be lower than history.size() and
    // is 0 when none match.
    _points = int(readings.size());
    const AppTheme& t = AppTheme::current();
    auto* column = columnLayout(this, inset::compactPanel, space::xxs);
    column->addWidget(plainLabel(tx(dbt::kPortfolioTrend), t.bodySmall, t.role(t.mutedText)));
    column->addWidget(new PortfolioSparkline(readings, 36));
}

void PortfolioTrendCard::paintEvent(QPaintEvent*) { paintPlainPanel(this); }

MarketTrendsCard::MarketTrendsCard(const std::vector<MarketMover>& movers, std::optional<qint64> tracked,
                                   std::function<void(const QString&)> onOpen, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("market-trends"));
    const AppTheme& t = AppTheme::current();
    auto* column = columnLayout(this, inset::compactPanel, space::xxs);
    // Made without an owner; addLayout() below attaches the row and gives its labels this card as
    // parent.
    auto* head = flushRow(nullptr, space::s);
    head->addWidget(plainLabel(tx(dbt::kMovers), t.titleSmall));
    // Tests for presence, so a tracked count of 0 is shown as well.
    if (tracked) {
        auto* count = plainLabel(tx(dbt::kTracked) + QString::number(*tracked), t.bodySmall, t.role(t.mutedText));
        count->setObjectName(QStringLiteral("movers-tracked"));
        head->addWidget(count);
    }
    head->addStretch(1);
    column->addLayout(head);
    column->addWidget(plainLabel(tx(dbt::kMoversSpan), t.bodySmall, t.role(t.mutedText)));
    // Takes the first movers as given, without sorting, so the caller's order decides which ones
    // appear. The explicit type is needed because size() and kMostMovers have different integer
    // types.
    const std::size_t shown = std::min<std::size_t>(movers.size(), kMostMovers);
    for (std::size_t i = 0; i < shown; ++i) {
        // Each line gets its own copy of onOpen; moving it would leave the later lines with none.
        auto* line = new MoverLine(movers[i], onOpen, this);
        _lines << line;
        column->addWidget(line);
    }
}

void MarketTrendsCard::paintEvent(QPaintEvent*) { paintPlainPanel(this); }

}  // namespace quandrel
