/*
 * Reads a report of trade rounds for a chosen period and shows it as two lists, by skin and round
 * by round. A read starts in reload and lands in takeFirstPage, which fills _rounds; redraw then
 * builds the view from _read and _rounds together. Making the last loaded round row leads through
 * lastMade to more, which appends a further page to _rounds and redraws. Totals and skin cards
 * come from the first page's report, while further pages feed just the round list.
 */
#include "screens/analytics/trade_rounds_screen.h"

#include <QHBoxLayout>
#include <QStackedLayout>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "l10n/tax_rounds_texts.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "platform/tied_to.h"
#include "screens/analytics/report_labels.h"
#include "screens/analytics/sales_stats_pieces.h"
#include "screens/analytics/tax_rounds_pieces.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "services/api_refusal.h"
#include "shell/core/page_registry.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/sales_report_style.h"
#include "utils/money_text.h"
#include "utils/server_hosts.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/glow_background.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/lazy_rows.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/status_views.h"
#include "widgets/skin_actions.h"
#include "widgets/skin_services.h"

namespace quandrel {
namespace {

namespace trt = taxRoundsTexts;
const SalesReportStyle& roundsStyle() { return style::salesReport; }
QColor roundsTone(QRgb c) { return AppTheme::current().shown(c); }
QColor roundsMuted() { return AppTheme::current().mutedText; }

// "+" before a non-negative amount, the money text's own "−" before a negative one.
QString roundsSignedMoney(qint64 minor, const QString& currency) {
    return (minor < 0 ? QString() : QStringLiteral("+")) + moneyText(minor, currency);
}

// The moment is turned into local time before the date is cut out, so the day can differ from the
// stored one: 31 December 22:30 UTC shows as 01.01 at UTC+3.
QString roundsDayMonth(const QDateTime& at) { return at.toLocalTime().toString(QStringLiteral("dd.MM")); }

QString roundsNote(const std::optional<QString>& source) {
    const QString s = source.value_or(QString());
    if (s == QLatin1String("seen")) return tx(trt::kNoteSeen);
    if (s == QLatin1String("list")) return tx(trt::kNoteList);
    if (s == QLatin1String("market")) return tx(trt::kNoteMarket);
    if (s == QLatin1String("history")) return tx(trt::kNoteHistory);
    return tx(trt::kNoteNone);
}

// A card that opens the skin's history when tapped.
QWidget* roundsCard(QWidget* body, std::function<void()> onTap) {
    auto* card = new KitPanel(body, inset::compactPanel, std::move(onTap));
    // The panel alone gets onTap. The outer box holds the gaps around the card as margins, so a
    // tap in a gap falls outside the panel.
    auto* box = new QWidget;
    auto* column = columnLayout(box, QMargins(space::l, space::xs, space::l, space::xs));
    column->addWidget(card);
    return box;
}

}  // namespace

// Order matters: the bar and the stack must exist before redrawPeriod and redraw use them, and the
// source and both callbacks must be set before reload starts the read. The redraw before reload
// puts up the skeleton, as no report is held yet.
TradeRoundsScreen::TradeRoundsScreen(const AppContext& context, QWidget* parent) : QWidget(parent), _ctx(context) {
    setObjectName(QStringLiteral("TradeRoundsScreen"));
    auto* column = flushColumn(this, 0);
    _bar = new AppBar(trt::kRoundsTitle);
    column->addWidget(_bar);
    _tabs = new QTabBar;
    _tabs->setObjectName(QStringLiteral("rounds-tabs"));
    _tabs->addTab(tx(trt::kBySkin));
    _tabs->addTab(tx(trt::kAllRounds));
    _tabs->setExpanding(false);
    _tabs->setDrawBase(false);
    column->addWidget(_tabs);
    auto* host = new QWidget;
    _stack = new QStackedLayout(host);
    column->addWidget(new GlowBackground(host), 1);
    connect(_tabs, &QTabBar::currentChanged, this, [this](int i) {
        if (_pageStack) _pageStack->setCurrentIndex(i);
    });
    // _days is read when the source runs, so later reads use the period chosen by then. No offset
    // is passed, as this is the first page.
    _read.setSource(clientRead<TradeRoundsReport>(_ctx, [this](ApiClient& c) { return c.getTradeRounds(_days, kPage); }));
    // Draws the waiting state and leaves the landed one to takeFirstPage, which must fill _rounds
    // first; a redraw before that could pair a new report with the former rounds.
    _read.onShow = [this] {
        if (_read.busy()) redraw();
    };
    _read.onLanded = [this] { takeFirstPage(); };
    redrawPeriod();
    redraw();
    reload();
}

void TradeRoundsScreen::showEvent(QShowEvent* event) { QWidget::showEvent(event); }

// Makes a new button for the new label and chosen value. The old one is deleted later, not at
// once, because this can run inside its own callback through choosePeriod; hiding it keeps it out
// of sight until then.
void TradeRoundsScreen::redrawPeriod() {
    if (_period) {
        _period->hide();
        _period->deleteLater();
    }
    std::vector<ChoiceMenuButton::Choice> choices = {
        {30, tx(trt::kDays30)}, {60, tx(trt::kDays60)}, {90, tx(trt::kDays90)}, {365, tx(trt::kYear)}};
    _period = new ChoiceMenuButton(QString::number(_days) + tx(trt::kDaysShort), std::move(choices), _days,
                                   [this](int d) { choosePeriod(d); });
    _period->setObjectName(QStringLiteral("rounds-period"));
    _bar->addAction(_period);
}

// _days changes first, as both the new button and the source read it. Dropping the value makes
// remaining return 0 and lets redraw show the skeleton instead of the former period's figures.
// _rounds keeps its old rows until a first page lands.
void TradeRoundsScreen::choosePeriod(int days) {
    _days = days;
    _read.setValue(std::nullopt);
    redrawPeriod();
    reload();
}

void TradeRoundsScreen::reload() { launch(load()); }

// The total comes from the report and the loaded count from _rounds: 450 promised and 200 loaded
// leaves 250. The floor of 0 covers a total smaller than the rows already taken.
qint64 TradeRoundsScreen::remaining() const {
    if (!_read.value() || _pagingEnded) return 0;
    return std::max<qint64>(0, _read.value()->totalRounds - qint64(_rounds.size()));
}

std::optional<QString> TradeRoundsScreen::error() const { return errorTextOf(_read.failure()); }

QCoro::Task<> TradeRoundsScreen::load() { return _read.read(); }

// A failed read leaves _rounds and _pagingEnded as they were. A good one replaces all loaded rows,
// those added by more included, and opens paging again.
void TradeRoundsScreen::takeFirstPage() {
    if (!_read.failed()) {
        _rounds = _read.value()->rounds;
        _pagingEnded = false;
    }
    redraw();
}

// Uses the number of loaded rows as the offset of the next page: with 450 rounds and kPage at 200,
// the offsets are 200 and then 400. If a refusal leaves page empty, no rows are added, but the
// busy flag is still cleared and the screen redrawn.
QCoro::Task<> TradeRoundsScreen::more() {
    if (!_read.value() || _loadingMore || remaining() < 1) co_return;
    // Set before the first suspension, so a second call made during the wait returns at the check
    // above.
    _loadingMore = true;
    // A page of an earlier load or period is dropped: another read has started or landed since.
    const quint64 answers = _read.answers();
    const int days = _days;
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    QCoro::Task<TradeRoundsReport> asking = client->getTradeRounds(days, kPage, std::nullopt, qint64(_rounds.size()));
    std::optional<TradeRoundsReport> page;
    if (const auto refused = co_await refusalOf(this, std::move(asking), page)) Notices::show(*refused);
    if (page && _read.answers() == answers && !_read.busy() && _read.value()) {
        // An empty further page ends paging, whatever the total promises.
        if (page->rounds.empty()) _pagingEnded = true;
        for (TradeRound& r : page->rounds) _rounds.push_back(std::move(r));
    }
    _loadingMore = false;
    redraw();
}

// Runs inside the row builder of _roundList. The zero timer lets that build finish before more can
// change the list's entries, and the context object cancels the call if the screen is destroyed
// first. Several calls may queue up, so more checks the same conditions again.
void TradeRoundsScreen::lastMade() {
    if (remaining() < 1 || _loadingMore) return;
    QTimer::singleShot(0, this, [this] { launch(more()); });
}

// A key that is neither "own" nor in the list gets kVenueOther, so a raw key is not shown. A new
// venue reads that way until its key is added here.
QString TradeRoundsScreen::venueWord(const QString& venue) {
    if (venue == QLatin1String("own")) return tx(trt::kVenueOwn);
    static const QStringList known = {QStringLiteral("tradeit"), QStringLiteral("lis-skins"), QStringLiteral("waxpeer"),
                                      QStringLiteral("avan"), QStringLiteral("aim-market")};
    if (known.contains(venue)) return venueDisplayName(venue);
    return tx(trt::kVenueOther);
}

// The number of decimals is chosen before rounding: 3.26 gives 3.3, 12.4 gives 12, and 9.96 gives
// 10.0 because it is still below 10. NaN and infinity give a question mark.
QString TradeRoundsScreen::daysText(double days) {
    if (!std::isfinite(days)) return QStringLiteral("?");
    return QString::number(days, 'f', std::abs(days) < 10 ? 1 : 0);
}

QWidget* TradeRoundsScreen::header(const TradeRoundsReport& report) {
    const SalesReportStyle& st = roundsStyle();
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("rounds-header"));
    auto* column = columnLayout(box, QMargins(space::l, space::l, space::l, 0), space::sm);
    for (const RoundsTotal& t : report.totals) {
        auto* body = new QWidget;
        auto* lines = flushColumn(body, space::xxs);
        lines->addWidget(reportTextLabel(QString::number(t.rounds) + tx(trt::kTotalRounds) + QString::number(report.days) +
                                        tx(trt::kDaysDot) + t.currency,
                                    textSize::small, 400, roundsMuted()));
        QLabel* profit = reportTextLabel(moneyText(t.profitMinor, t.currency, MoneyStyle{.showSign = true}) + tx(trt::kNet),
                                    textSize::title, 700, signTone(double(t.profitMinor)));
        profit->setObjectName(QStringLiteral("rounds-total-") + t.currency);
        lines->addWidget(profit);
        QString roi = tx(trt::kRoiFact) + percentText(t.avgActualRoiPercent);
        // Without a forecast the line runs from the actual return straight to the time to sale.
        if (t.avgForecastRoiPercent)
            roi += tx(trt::kForecast) + percentText(*t.avgForecastRoiPercent) + tx(trt::kByRoundsA) +
                   QString::number(t.forecasted) + tx(trt::kByRoundsB);
        roi += tx(trt::kToSale) + decimalText(t.medianDays, 0) + tx(trt::kDaysShort);
        lines->addWidget(reportTextLabel(roi, textSize::body, 400, AppTheme::current().text));
        column->addWidget(new KitPanel(body, QMargins(14, 14, 14, 14), {}, signTone(t.avgActualRoiPercent)));
    }
    QLabel* how = reportTextLabel(tx(trt::kHowText), textSize::caption, 400, roundsMuted());
    column->addWidget(how);
    column->addSpacing(space::sm - column->spacing());
    column->addWidget(reportTextLabel(tx(trt::kOrderText), textSize::small, 400, roundsMuted()));
    column->addSpacing(space::s);
    Q_UNUSED(st);
    return box;
}

QWidget* TradeRoundsScreen::skinCard(const SkinRecord& skin, const QString& fallbackCurrency) {
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("round-skin"));
    auto* column = flushColumn(body, 2);
    SkinNameOptions opts;
    opts.lineLimit = 1;
    column->addWidget(new CopyableSkinName(_ctx, skin.marketHashName, opts));
    std::vector<LineRun> recent{{tx(trt::kRecent), roundsMuted()}};
    for (size_t i = 0; i < skin.recentRoiPercent.size(); ++i) {
        if (i > 0) recent.push_back({QStringLiteral(" · "), roundsMuted()});
        const double v = skin.recentRoiPercent[i];
        recent.push_back({percentText(v), signTone(v), 600});
    }
    QLabel* recentLine = runLine(recent, textSize::note, AppTheme::current().text);
    recentLine->setObjectName(QStringLiteral("round-skin-recent"));
    column->addWidget(recentLine);
    column->addSpacing(2);
    QString stats = QString::number(skin.rounds) + tx(trt::kSkinRounds) + percentText(skin.avgActualRoiPercent);
    if (skin.avgForecastRoiPercent)
        stats += tx(trt::kSkinForecastA) + percentText(*skin.avgForecastRoiPercent) + tx(trt::kSkinForecastB);
    stats += tx(trt::kAboutDays) + decimalText(skin.medianDays, 0) + tx(trt::kDaysDot) +
             percentText(skin.roiPerDayPercent) + tx(trt::kPerDay);
    QLabel* statsLine = reportTextLabel(stats, textSize::note, 400, AppTheme::current().text);
    statsLine->setObjectName(QStringLiteral("round-skin-stats"));
    column->addWidget(statsLine);
    const QString currency = skin.currency.value_or(fallbackCurrency);
    QString last = moneyText(skin.profitMinor, currency, MoneyStyle{.showSign = true}) + tx(trt::kNet);
    // Both shares are fractions, so 0.25 is passed on as 25. A missing accuracy is left out while
    // an accuracy of zero is shown; a loss share of zero is left out.
    if (skin.accuracy) last += tx(trt::kAccuracyA) + percentText(*skin.accuracy * 100, 0, false) + tx(trt::kAccuracyB);
    if (skin.lossShare > 0) last += tx(trt::kLossA) + percentText(skin.lossShare * 100, 0, false) + tx(trt::kLossB);
    QLabel* lastLine = reportTextLabel(last, textSize::caption, 400, roundsMuted());
    lastLine->setObjectName(QStringLiteral("round-skin-money"));
    column->addWidget(lastLine);
    // Copied because the tap comes later, when the report that skin refers to may have been
    // replaced.
    const QString name = skin.marketHashName;
    return roundsCard(body, [this, name] { skinServices(_ctx).showSkinDive(this, name); });
}

// Each line is made of runs so that single amounts can have their own colour and weight. The
// forecast values are tested one by one, so a round that has some of them shows just those, and
// the "said" line needs a forecast profit.
QWidget* TradeRoundsScreen::roundCard(const TradeRound& r) {
    const SalesReportStyle& st = roundsStyle();
    const QColor base = AppTheme::current().text;
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("round-card"));
    auto* column = flushColumn(body, 2);
    SkinNameOptions opts;
    opts.lineLimit = 1;
    column->addWidget(new CopyableSkinName(_ctx, r.marketHashName, opts));
    column->addSpacing(2);
    const QString c = r.currency;
    std::vector<LineRun> bought{{tx(trt::kBoughtOn) + venueWord(r.buyVenue) + QLatin1Char(' ')},
                                {moneyText(outlayFromShelfCost(r.costMinor), c), roundsTone(st.gain), 600},
                                {r.costSource == QLatin1String("buy_list") ? tx(trt::kListCost) : tx(trt::kTopUpCost)}};
    if (r.forecastNetSaleMinor) {
        bought.push_back({tx(trt::kForecast)});
        bought.push_back({moneyText(*r.forecastNetSaleMinor, c), std::nullopt, 600});
    }
    bought.push_back({tx(trt::kSoldFor)});
    bought.push_back({moneyText(r.actualNetSaleMinor, c), roundsTone(st.cyan), 600});
    QLabel* boughtLine = runLine(bought, textSize::note, base);
    boughtLine->setObjectName(QStringLiteral("round-bought"));
    column->addWidget(boughtLine);
    if (r.forecastProfitMinor) {
        // An absent forecastSource compares unequal to "seen" and so gets kBuySaid.
        std::vector<LineRun> said{
            {r.forecastSource == QStringLiteral("seen") ? tx(trt::kSeenSaid) : tx(trt::kBuySaid)},
            {roundsSignedMoney(*r.forecastProfitMinor, c) + tx(trt::kPerPiece), signTone(double(*r.forecastProfitMinor)), 600}};
        if (r.forecastRoiPercent) said.push_back({QStringLiteral(" (") + percentText(*r.forecastRoiPercent) + QLatin1Char(')')});
        said.push_back({tx(trt::kFact)});
        said.push_back({roundsSignedMoney(r.actualProfitMinor, c), signTone(double(r.actualProfitMinor)), 600});
        QLabel* saidLine = runLine(said, textSize::note, base);
        saidLine->setObjectName(QStringLiteral("round-forecast"));
        column->addWidget(saidLine);
    }
    std::vector<LineRun> roi;
    if (r.forecastRoiPercent) roi.push_back({tx(trt::kRoiForecast) + percentText(*r.forecastRoiPercent) + QStringLiteral(" · ")});
    roi.push_back({tx(trt::kFactRoi)});
    roi.push_back({percentText(r.actualRoiPercent), signTone(r.actualRoiPercent), 700});
    roi.push_back({QStringLiteral(" · ") + daysText(r.actualDays) + tx(trt::kDaysToSale)});
    QLabel* roiLine = runLine(roi, textSize::note, base);
    roiLine->setObjectName(QStringLiteral("round-roi"));
    column->addWidget(roiLine);
    QLabel* meta = reportTextLabel(r.accountLabel + QStringLiteral(" · ") + roundsDayMonth(r.boughtAt) + QStringLiteral(" → ") +
                                  roundsDayMonth(r.soldAt) + roundsNote(r.forecastSource),
                              textSize::tiny, 400, roundsMuted());
    meta->setObjectName(QStringLiteral("round-meta"));
    column->addWidget(meta);
    const QString name = r.marketHashName;
    return roundsCard(body, [this, name] { skinServices(_ctx).showSkinDive(this, name); });
}

// Shows either a status view or the two lists, and ends both ways by emitting redrawn. The status
// view is made anew on each call, while _pages is built once and afterwards just gets new headers,
// trailers and entries.
void TradeRoundsScreen::redraw() {
    const SalesReportStyle& st = roundsStyle();
    if (_status) {
        // Leaving the layout does not delete the widget. Deletion waits for the event loop because
        // a click on the retry button inside it can lead back here through reload. The pointer is
        // cleared so that the next call does not remove it twice.
        _stack->removeWidget(_status);
        _status->hide();
        _status->deleteLater();
        _status = nullptr;
    }
    const std::optional<TradeRoundsReport>& report = _read.value();
    const bool tabsShown = report && report->totalRounds != 0;
    _tabs->setVisible(tabsShown);
    if (!tabsShown) {
        // A failure shows just when no report is held; otherwise the view of the held report
        // stays. No report and no failure means waiting, and a report of zero rounds gets the
        // empty view.
        if (const std::optional<QString> failure = error(); failure && !report) {
            auto* retry = new KitButton(ButtonKind::filled, trt::kRetry);
            connect(retry, &QPushButton::clicked, this, [this] { reload(); });
            _status = new EmptyState(QStringLiteral("error_outline"), tx(trt::kFailed), *failure, retry);
        } else if (!report) {
            _status = new SkeletonCardList(st.skeletonCards, st.skeletonHeight);
        } else {
            _status = new EmptyState(QStringLiteral("loop"), tx(trt::kNone), tx(trt::kNoneText));
        }
        _status->setObjectName(QStringLiteral("rounds-status"));
        _stack->addWidget(_status);
        _stack->setCurrentWidget(_status);
        Q_EMIT redrawn();
        return;
    }
    if (!_pages) {
        _pages = new QWidget;
        _pageStack = new QStackedLayout(_pages);
        // Both builders look up the current data on each call, since they outlive single reports.
        // An index outside that data, as after choosePeriod drops the report, gets a blank widget.
        _skins = new LazyRows([this](int i) -> QWidget* {
            const std::optional<TradeRoundsReport>& shown = _read.value();
            const QString fallback = shown && !shown->totals.empty() ? shown->totals.front().currency
                                                                      : QStringLiteral("RUB");
            if (!shown || i < 0 || i >= int(shown->skins.size())) return new QWidget;
            return skinCard(shown->skins[size_t(i)], fallback);
        });
        _skins->setObjectName(QStringLiteral("rounds-skins"));
        _roundList = new LazyRows([this](int i) -> QWidget* {
            if (i < 0 || i >= int(_rounds.size())) return new QWidget;
            QWidget* card = roundCard(_rounds[size_t(i)]);
            // This is the last row loaded, not the last of the report: index 199 when 200 rows are
            // held.
            if (i == int(_rounds.size()) - 1) lastMade();
            return card;
        });
        _roundList->setObjectName(QStringLiteral("rounds-list"));
        _pageStack->addWidget(_skins);
        _pageStack->addWidget(_roundList);
        // The tab handler ignores changes while _pageStack is null, so the current tab is picked
        // up here.
        _pageStack->setCurrentIndex(_tabs->currentIndex());
        _stack->addWidget(_pages);
    }
    if (QWidget* old = _skins->header()) old->hide();
    _skins->setHeader(header(*report));
    std::vector<LazyRows::Entry> skinEntries;
    // The index keeps keys distinct if a name comes twice. The answer number makes an entry differ
    // from one with the same key under an earlier answer.
    for (size_t i = 0; i < report->skins.size(); ++i)
        skinEntries.push_back({QStringLiteral("skin-") + QString::number(i) + QLatin1Char('-') + report->skins[i].marketHashName,
                               _read.answers(), 96});
    _skins->setEntries(std::move(skinEntries));
    auto* bottom = new QWidget;
    bottom->setFixedHeight(space::xxl);
    if (QWidget* old = _skins->trailer()) old->hide();
    _skins->setTrailer(bottom);
    std::vector<LazyRows::Entry> roundEntries;
    roundEntries.reserve(_rounds.size());
    // Paging does not go through _read, so after a further page the rows already held keep their
    // key and answer number, and just the added rows bring new entries.
    for (size_t i = 0; i < _rounds.size(); ++i)
        roundEntries.push_back({QStringLiteral("round-") + QString::number(i), _read.answers(), 120});
    auto* top = new QWidget;
    top->setFixedHeight(space::l - space::xs);
    if (QWidget* old = _roundList->header()) old->hide();
    _roundList->setHeader(top);
    _roundList->setEntries(std::move(roundEntries));
    auto* footer = new QWidget;
    footer->setObjectName(QStringLiteral("rounds-footer"));
    // The spinner stands while rounds remain, whether or not a page is being read at the moment.
    if (remaining() > 0) {
        auto* row = rowLayout(footer, QMargins(12, 12, 12, 12));
        auto* spin = new Spinner(20);
        spin->setObjectName(QStringLiteral("rounds-more-busy"));
        row->addWidget(spin, 0, Qt::AlignCenter);
    } else {
        footer->setFixedHeight(space::xxl);
    }
    if (QWidget* old = _roundList->trailer()) old->hide();
    _roundList->setTrailer(footer);
    _stack->setCurrentWidget(_pages);
    Q_EMIT redrawn();
}

[[maybe_unused]] static const bool tradeRoundsPage = registerNamedPage(
    QStringLiteral("trade-rounds"), [](const AppContext& c) -> QWidget* { return new TradeRoundsScreen(c); });

}  // namespace quandrel
