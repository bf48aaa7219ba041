#include "screens/analytics/sales_stats_screen.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "l10n/insight_panel_texts.h"
#include "l10n/sales_stats_texts.h"
#include "navigation/deferred_sections.h"
#include "platform/launcher.h"
#include "platform/look_change.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/sheets.h"
#include "platform/tied_to.h"
#include "screens/analytics/health_dialogs.h"
#include "screens/analytics/report_labels.h"
#include "screens/analytics/sales_stats_pieces.h"
#include "screens/analytics/trade_rounds_screen.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "services/api_refusal.h"
#include "shell/core/page_registry.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/kit_style.h"
#include "theme/sales_report_style.h"
#include "utils/money_text.h"
#include "utils/server_hosts.h"
#include "widgets/insights/account_pnl_panel.h"
#include "widgets/insights/loss_causes_panel.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/charts/light_trace.h"
#include "widgets/kit/charts/trace_run.h"
#include "widgets/kit/glow_background.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/lazy_rows.h"
#include "widgets/kit/neon_figures.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/status_views.h"

namespace quandrel {
namespace {

namespace sst = salesStatsTexts;
const SalesReportStyle& statsStyle() { return style::salesReport; }
QColor statsTone(QRgb c) { return AppTheme::current().shown(c); }

// A wrapping row of pills and cards.
class StatsFlow final : public QWidget {
public:
    StatsFlow(int gap, QWidget* parent = nullptr) : QWidget(parent), _gap(gap) {}
    void add(QWidget* w) {
        w->setParent(this);
        _items.push_back(w);
        updateGeometry();
    }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int w) const override { return place(w, false); }
    [[nodiscard]] QSize sizeHint() const override { return {400, heightForWidth(400)}; }
    [[nodiscard]] QSize minimumSizeHint() const override { return {100, 0}; }

protected:
    void resizeEvent(QResizeEvent*) override { place(width(), true); }

private:
    int place(int width, bool apply) const {
        int x = 0, y = 0, line = 0;
        for (QWidget* w : _items) {
            QSize s = w->sizeHint();
            const int maxW = std::min(w->maximumWidth(), width);
            if (w->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag) s.setWidth(maxW);
            s.setWidth(std::min(s.width(), width));
            if (w->hasHeightForWidth()) s.setHeight(w->heightForWidth(s.width()));
            if (x > 0 && x + s.width() > width) {
                x = 0;
                y += line + _gap;
                line = 0;
            }
            if (apply) w->setGeometry(x, y, s.width(), s.height());
            x += s.width() + _gap;
            line = std::max(line, s.height());
        }
        return y + line;
    }
    int _gap;
    std::vector<QWidget*> _items;
};

// The page of one related report: its title and the one view in a scrolling list.
class SalesReportPage final : public QWidget {
public:
    SalesReportPage(const QString& title, QWidget* view, QWidget* parent = nullptr) : QWidget(parent) {
        setObjectName(QStringLiteral("SalesReportPage"));
        auto* column = flushColumn(this, 0);
        auto* bar = new AppBar;
        bar->setPlainTitle(title);
        column->addWidget(bar);
        auto* body = new QWidget;
        auto* inner = columnLayout(body, inset::page);
        inner->addWidget(view);
        inner->addStretch(1);
        auto* scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidget(body);
        column->addWidget(new GlowBackground(scroll), 1);
    }
};

QString statsDayMonth(const QDateTime& at) { return at.toLocalTime().toString(QStringLiteral("dd.MM")); }

}  // namespace

SalesStatsScreen::SalesStatsScreen(const AppContext& context, QWidget* parent)
    : QWidget(parent), _ctx(context), _buyers(new BuyerHistoryBook(context, this)) {
    redrawOnLookChange(this, [this] {
        // Every piece took its inks and words when made: the pages and their rows are made anew.
        redrawBar();
        if (shownStats()) dropPages();
        redraw();
    });
    setObjectName(QStringLiteral("SalesStatsScreen"));
    auto* column = flushColumn(this, 0);
    _bar = new AppBar;
    column->addWidget(_bar);
    auto* host = new QWidget;
    _stack = new QStackedLayout(host);
    column->addWidget(new GlowBackground(host), 1);
    // The statistics and the first page go together and are applied together.
    ReadSource<std::shared_ptr<const SalesFirstAnswer>> source;
    source.get = [this](bool) -> QCoro::Task<std::shared_ptr<const SalesFirstAnswer>> {
        const int days = _days;
        const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
        QCoro::Task<SalesStats> statsTask = client->getSalesStats(days);
        QCoro::Task<SalesHistoryPage> pageTask = client->getSalesHistory(days, kPage, 0);
        SalesStats stats = co_await std::move(statsTask);
        SalesHistoryPage page = co_await std::move(pageTask);
        co_return std::make_shared<const SalesFirstAnswer>(SalesFirstAnswer{std::move(stats), std::move(page)});
    };
    _read.setSource(std::move(source));
    // A landing redraws once its page is taken in.
    _read.onShow = [this] {
        if (_read.busy()) redraw();
    };
    _read.onLanded = [this] { takeFirstPage(); };
    redrawBar();
    launch(load());
}

void SalesStatsScreen::showEvent(QShowEvent* event) {
    _bar->setTitle(_bar->showsPageTitle() ? std::optional<Text>(insightPanelTexts::kSalesTitle) : std::nullopt);
    QWidget::showEvent(event);
}

void SalesStatsScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const SalesReportStyle& st = statsStyle();
    if ((width() >= st.barButtonsFrom) != _barWide) redrawBar();
    const bool wideNow = width() >= st.wideFrom;
    if (wideNow != _wide && shownStats()) redraw();
    else if (_wide && marginColumn() != _marginShown) redraw();
}

void SalesStatsScreen::reload() { launch(load()); }

QCoro::Task<> SalesStatsScreen::load() { return _read.read(true); }

void SalesStatsScreen::takeFirstPage() {
    if (_read.failed()) {
        const QString text = errorTextFor(_read.failure());
        if (_read.value()) Notices::show(text);
    } else {
        const SalesFirstAnswer& answer = **_read.value();
        _sales = answer.page.sales;
        _saleKeys.clear();
        _saleLooks.clear();
        _saleSortNames.clear();
        _saleKeySeen.clear();
        _total = answer.page.total;
        _pagingEnded = _sales.empty();
        _moreAsked = false;
    }
    redraw();
}

const std::optional<SalesStats>& SalesStatsScreen::stats() const {
    static const std::optional<SalesStats> none;
    return _read.value() ? (*_read.value())->stats : none;
}

const SalesStats* SalesStatsScreen::shownStats() const { return stats() ? &*stats() : nullptr; }

std::optional<QString> SalesStatsScreen::error() const { return errorTextOf(_read.failure()); }

void SalesStatsScreen::setDays(int days) {
    if (days == _days) return;
    _days = days;
    reload();
}

qint64 SalesStatsScreen::remaining() const {
    if (_pagingEnded) return 0;
    return std::max<qint64>(0, _total - qint64(_sales.size()));
}

QCoro::Task<> SalesStatsScreen::loadMore() {
    QCoro::Task<> page = nextPage(true);
    co_await std::move(page);
}

QCoro::Task<> SalesStatsScreen::nextPage(bool redrawAround) {
    if (_loadingMore || remaining() < 1) co_return;
    _loadingMore = true;
    // A page asked for an earlier period or load is dropped.
    const std::shared_ptr<const SalesFirstAnswer> asked = _read.value().value_or(nullptr);
    const int days = _days;
    if (redrawAround) redraw();
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    QCoro::Task<SalesHistoryPage> pageTask = client->getSalesHistory(days, kPage, qint64(_sales.size()));
    std::optional<SalesHistoryPage> page;
    if (const auto refused = co_await refusalOf(this, std::move(pageTask), page)) Notices::show(*refused);
    if (page && _read.value() == asked) {
        // An empty page ends paging for this load, whatever the total promises.
        if (page->sales.empty()) _pagingEnded = true;
        for (RecentSale& s : page->sales) _sales.push_back(std::move(s));
        _total = page->total;
    }
    _loadingMore = false;
    if (redrawAround) redraw();
}

QCoro::Task<> SalesStatsScreen::loadAll() {
    if (_loadingAll) co_return;
    _loadingAll = true;
    redraw();
    const std::shared_ptr<const SalesFirstAnswer> asked = _read.value().value_or(nullptr);
    try {
        while (_read.value() == asked) {
            const qint64 loaded = qint64(_sales.size());
            if (loaded >= _total || loaded >= kLoadAllCap || remaining() < 1) break;
            // The table is laid out once the loop ends, not after every page.
            QCoro::Task<> page = nextPage(false);
            co_await tiedTo(this, std::move(page));
            if (qint64(_sales.size()) == loaded) break;
        }
    } catch (const OwnerGone&) {
        throw;
    } catch (...) {
        _loadingAll = false;
        redraw();
        throw;
    }
    _loadingAll = false;
    redraw();
}

std::optional<CurrencyTotal> SalesStatsScreen::primary() const {
    const SalesStats* held = shownStats();
    if (!held || held->totals.empty()) return std::nullopt;
    const CurrencyTotal* best = &held->totals.front();
    for (const CurrencyTotal& t : held->totals)
        if (t.count > best->count) best = &t;
    return *best;
}

QCoro::Task<> SalesStatsScreen::exportCsv() {
    if (_exporting) co_return;
    const QString name = QStringLiteral("sales-") +
                         reportNow().toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".csv");
    _exporting = true;
    redrawBar();
    redraw();
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    QCoro::Task<QByteArray> asking = client->exportSalesCsv(_days);
    QCoro::Task<> saving = saveReportFile(this, std::move(asking), tx(sst::kSaveSales), name, tx(sst::kSaved));
    const std::exception_ptr failure = (co_await failureOf(std::move(saving))).error;
    _exporting = false;
    redrawBar();
    redraw();
    if (failure) std::rethrow_exception(failure);
}

QCoro::Task<> SalesStatsScreen::exportForDispute(RecentSale sale) {
    if (!sale.id) co_return;
    const QString id = *sale.id;
    const QString copied = tx(sst::kCopied);
    _disputeBusy.insert(id);
    redraw();
    try {
        const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
        QCoro::Task<QString> asking = client->exportTradeForDispute(id);
        const QString text = co_await tiedTo(this, std::move(asking));
        auto* card = new QWidget;
        card->setObjectName(QStringLiteral("dispute-card"));
        auto* column = columnLayout(card, inset::dialog, space::m);
        column->addWidget(reportTextLabel(tx(sst::kDisputeTitle), textSize::title, 700, AppTheme::current().text));
        auto* view = new QPlainTextEdit;
        view->setObjectName(QStringLiteral("dispute-text"));
        view->setReadOnly(true);
        view->setPlainText(text);
        view->setFont(monoStyle(AppTheme::textFont(12)));
        view->setMinimumSize(360, 220);
        column->addWidget(view, 1);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        auto* close = new KitButton(ButtonKind::text, sst::kClose);
        close->setObjectName(QStringLiteral("dispute-close"));
        auto* copy = new KitButton(ButtonKind::filled, sst::kCopy);
        copy->setObjectName(QStringLiteral("dispute-copy"));
        buttons->addWidget(close);
        buttons->addWidget(copy);
        column->addLayout(buttons);
        auto* panel = new KitPanel(card, QMargins());
        panel->setMaximumWidth(720);
        auto* sheet = new ModalSheet(panel);
        sheet->setObjectName(QStringLiteral("dispute-sheet"));
        QObject::connect(close, &QPushButton::clicked, sheet, [sheet] { sheet->finish(); });
        QObject::connect(copy, &QPushButton::clicked, sheet, [sheet, text] {
            QApplication::clipboard()->setText(text);
            sheet->finish(QStringLiteral("copied"));
        });
        QCoro::Task<QVariant> shown = ModalSheet::present(sheet, window());
        const QVariant result = co_await tiedTo(this, std::move(shown));
        if (result.toString() == QLatin1String("copied")) Notices::show(copied);
    } catch (const OwnerGone&) {
        throw;
    } catch (const ApiException& e) {
        Notices::show(e.message());
    } catch (...) {
        _disputeBusy.remove(id);
        redraw();
        throw;
    }
    _disputeBusy.remove(id);
    redraw();
}

// ---- openers ----

void SalesStatsScreen::openReport(const QString& title, QWidget* view) {
    Navigator* nav = _ctx.navigator();
    if (!nav) {
        delete view;
        return;
    }
    nav->push(new SalesReportPage(title, view), QStringLiteral("SalesReportPage"));
}

void SalesStatsScreen::openAccounts() { openReport(tx(sst::kByAccount), new AccountPnlPanel(_ctx)); }

void SalesStatsScreen::openLosses() { openReport(tx(sst::kLosses), new LossCausesPanel(_ctx, _days)); }

void SalesStatsScreen::openTop() {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("sales-top"));
    auto* column = flushColumn(box, space::s);
    QString caption = periodPhrase(_days);
    if (!caption.isEmpty()) caption[0] = caption[0].toUpper();
    column->addWidget(reportTextLabel(caption, textSize::note, 600, statsTone(statsStyle().grey)));
    const std::vector<SkinRevenue> top = shownStats() ? shownStats()->topSkins : std::vector<SkinRevenue>{};
    if (top.empty()) {
        column->addWidget(reportTextLabel(tx(sst::kNoPeriodSales), textSize::body, 400, statsTone(statsStyle().grey)));
    } else {
        qint64 largest = 1;
        for (const SkinRevenue& s : top) largest = std::max(largest, s.revenue);
        for (const SkinRevenue& s : top) column->addWidget(topSkinTile(s, largest));
    }
    openReport(tx(sst::kTop), box);
}

void SalesStatsScreen::openRounds() {
    if (Navigator* nav = _ctx.navigator()) nav->push(new TradeRoundsScreen(_ctx), QStringLiteral("TradeRoundsScreen"));
}

void SalesStatsScreen::openTax() {
    if (Navigator* nav = _ctx.navigator())
        nav->push(taxReportSection(_ctx), QStringLiteral("DeferredSection"),
                  {{QStringLiteral("section"), QStringLiteral("tax-report")}});
}

void SalesStatsScreen::runBarChoice(const QString& value) {
    if (value == QLatin1String("rounds")) openRounds();
    else if (value == QLatin1String("tax")) openTax();
    else if (value == QLatin1String("csv") && !_exporting) launch(exportCsv());
}

// ---- bar ----

void SalesStatsScreen::redrawBar() {
    const SalesReportStyle& st = statsStyle();
    _barWide = width() >= st.barButtonsFrom;
    for (QWidget* old : _bar->findChildren<QWidget*>(QStringLiteral("sales-bar-actions"))) {
        old->hide();
        old->setObjectName(QStringLiteral("gone"));
        old->deleteLater();
    }
    auto* actions = new QWidget;
    actions->setObjectName(QStringLiteral("sales-bar-actions"));
    auto* row = flushRow(actions, 0);
    if (_barWide) {
        auto* rounds = new IconButton(QStringLiteral("loop"), sst::kRounds);
        rounds->setObjectName(QStringLiteral("sales-bar-rounds"));
        connect(rounds, &QToolButton::clicked, this, [this] { openRounds(); });
        auto* tax = new IconButton(QStringLiteral("receipt"), sst::kTax);
        tax->setObjectName(QStringLiteral("sales-bar-tax"));
        connect(tax, &QToolButton::clicked, this, [this] { openTax(); });
        row->addWidget(rounds);
        row->addWidget(tax);
        if (_exporting) {
            auto* spin = new Spinner(st.barSpinner);
            spin->setObjectName(QStringLiteral("sales-bar-csv-busy"));
            row->addWidget(spin);
        } else {
            auto* csv = new IconButton(QStringLiteral("download"), sst::kExportCsv);
            csv->setObjectName(QStringLiteral("sales-bar-csv"));
            connect(csv, &QToolButton::clicked, this, [this] { launch(exportCsv()); });
            row->addWidget(csv);
        }
        row->addSpacing(space::s);
    } else {
        auto* more = new IconButton(QStringLiteral("more_vert"), sst::kMore);
        more->setObjectName(QStringLiteral("sales-more"));
        auto* menu = new QMenu(more);
        menu->setObjectName(QStringLiteral("sales-more-menu"));
        KitStyle::markMenu(menu);
        const auto item = [&](Text label, const char* value, bool enabled) {
            QAction* a = menu->addAction(tx(label));
            a->setData(QString::fromLatin1(value));
            a->setEnabled(enabled);
            const QString v = QString::fromLatin1(value);
            connect(a, &QAction::triggered, this, [this, v] { runBarChoice(v); });
        };
        item(sst::kRounds, "rounds", true);
        item(sst::kTax, "tax", true);
        item(sst::kExportCsv, "csv", !_exporting);
        connect(more, &QToolButton::clicked, menu, [menu, more] { menu->popup(more->mapToGlobal(QPoint(0, more->height()))); });
        row->addWidget(more);
    }
    _bar->addAction(actions);
}

// ---- body ----

QWidget* SalesStatsScreen::periodView() {
    auto* control = new PeriodControl(
        _days, [this](int d) {
            // The control goes with the redraw the choice causes: choose after this tap; the
            // control is the screen's own, so the screen is there when it is tapped.
            QTimer::singleShot(0, this, [this, d] { setDays(d); });
        },
        _read.busy());
    control->animateFrom(_periodShown);
    _periodShown = _days;
    return control;
}

QWidget* SalesStatsScreen::headline(bool wide) {
    const SalesReportStyle& st = statsStyle();
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("sales-headline"));
    auto* column = flushColumn(box, space::s);
    const std::optional<CurrencyTotal> p = primary();
    if (!p) {
        column->addWidget(reportTextLabel(tx(_days == 1 ? sst::kNoSalesDay : sst::kNoSales), textSize::body, 400,
                                    statsTone(st.grey)));
        if (wide) column->addWidget(reports());
        return box;
    }
    const CurrencyTotal& t = *p;
    const QString c = t.currency;
    const bool costed = t.costedCount > 0;
    const QString mark = approxMark(t.count, t.costedCount, t.estimatedCostCount);
    const QString bigText = costed ? mark + moneyText(t.totalNetProfit, c, MoneyStyle{.showSign = true})
                                   : moneyText(t.totalRevenue, c);
    const QColor bigColour = costed ? signTone(double(t.totalNetProfit)) : statsTone(st.nearWhite);
    auto* big = new NeonFigure(bigText, bigColour, wide ? st.bigWide : st.bigNarrow, true);
    big->setObjectName(QStringLiteral("sales-big"));
    big->setScaleDown(true);
    big->setToolTip(tx(sst::kFeesHint));
    column->addWidget(big);
    QString sub;
    if (costed) {
        sub = tx(sst::kNetFor) + periodPhrase(_days);
        if (const auto pct = t.netMarginPercent()) sub += QStringLiteral(" · ") + percentText(*pct) + tx(sst::kOnCost);
        if (t.costedCount < t.count) {
            const bool one = t.count % 10 == 1 && t.count % 100 != 11;
            sub += tx(sst::kBy) + countText(t.costedCount) + tx(sst::kOf) + countText(t.count) + QLatin1Char(' ') +
                   tx(one ? sst::kSaleGen : sst::kSalesGen);
        }
    } else {
        sub = tx(sst::kCameFor) + periodPhrase(_days) + tx(sst::kCostUnknown);
    }
    QLabel* subtitle = reportTextLabel(sub, textSize::body, 500, statsTone(st.light));
    subtitle->setObjectName(QStringLiteral("sales-subtitle"));
    column->addWidget(subtitle);
    auto* tiles = new QWidget;
    tiles->setObjectName(QStringLiteral("sales-tiles"));
    auto* tileRow = flushRow(tiles, space::m);
    tileRow->addWidget(statTile(countText(t.count), countNoun(t.count, sst::kSaleOne, sst::kSaleFew, sst::kSaleMany),
                                statsTone(st.nearWhite)));
    tileRow->addWidget(statTile(moneyText(t.totalRevenue, c), tx(sst::kCame), statsTone(st.cyan), tx(sst::kCameHint)));
    tileRow->addWidget(statTile(moneyText(t.heldRevenue, c),
                                t.heldCount < 1 ? tx(sst::kHeld) : tx(sst::kHeldPieces) + QString::number(t.heldCount) + tx(sst::kPieces),
                                statsTone(st.held), tx(sst::kHeldHintA) + kMarketHost + tx(sst::kHeldHintB)));
    column->addWidget(tiles);
    if (costed) column->addWidget(trace(t));
    bool primarySeen = false;
    for (const CurrencyTotal& o : shownStats()->totals) {
        // The primary total is the first of the largest count; every other one gets a line.
        if (!primarySeen && o.currency == t.currency && o.count == t.count) {
            primarySeen = true;
            continue;
        }
        QString line = o.currency + QStringLiteral(": ");
        if (o.costedCount >= 1) {
            line += approxMark(o.count, o.costedCount, o.estimatedCostCount) +
                    moneyText(o.totalNetProfit, o.currency, MoneyStyle{.showSign = true}) + tx(sst::kNetDot);
        }
        line += countText(o.count) + QLatin1Char(' ') + countNoun(o.count, sst::kSaleOne, sst::kSaleFew, sst::kSaleMany) +
                tx(sst::kCameDot) + moneyText(o.totalRevenue, o.currency);
        QLabel* l = reportTextLabel(line, textSize::note, 500, statsTone(st.light));
        l->setObjectName(QStringLiteral("sales-other-") + o.currency);
        column->addWidget(l);
    }
    if (wide) column->addWidget(reports());
    auto* cards = new StatsFlow(space::sm);
    for (const CurrencyTotal& o : shownStats()->totals) cards->add(totalCard(o));
    auto* how = new HowCounted(_howOpen.value_or(wide), cards);
    connect(how, &HowCounted::toggled, this, [this](bool open) { _howOpen = open; });
    column->addWidget(how);
    return box;
}

QWidget* SalesStatsScreen::trace(const CurrencyTotal& total) {
    const SalesReportStyle& st = statsStyle();
    QList<TraceSale> picked;
    std::optional<QDateTime> earliest;
    for (const RecentSale& s : _sales) {
        if (s.currency && *s.currency != total.currency) continue;
        picked.append(TraceSale{s.confirmedAt, s.netProfit, s.currency});
        if (s.confirmedAt && (!earliest || *s.confirmedAt < *earliest)) earliest = *s.confirmedAt;
    }
    const QDateTime now = reportNow().toLocalTime();
    QDateTime from = _days == 0 ? (earliest ? earliest->toLocalTime() : now.addDays(-30)) : now.addSecs(-qint64(_days) * 24 * 3600);
    const TraceRun run = salesRun(picked, from, now, total.totalNetProfit, total.currency);
    QStringList labels;
    if (_days == 1) {
        const QString minus = QString(QChar(0x2212));
        for (int h : {24, 18, 12, 6}) labels << minus + QString::number(h) + tx(sst::kHoursBack);
        labels << tx(sst::kNow);
    } else {
        labels << statsDayMonth(from) << statsDayMonth(from.addMSecs(from.msecsTo(now) / 2)) << tx(sst::kNow);
    }
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("sales-trace"));
    auto* column = columnLayout(box, QMargins(0, space::xs, 0, 0), space::xxs);
    const QString caption =
        _days == 1 ? tx(sst::kTraceDay) : tx(sst::kTraceA) + periodPhrase(_days) + tx(sst::kTraceB);
    column->addWidget(reportTextLabel(caption, textSize::small, 600, statsTone(st.grey)));
    column->addWidget(new LightTrace(run, st.traceHeight, labels));
    return box;
}

QWidget* SalesStatsScreen::reports() {
    const SalesReportStyle& st = statsStyle();
    auto* flow = new StatsFlow(6);
    flow->setObjectName(QStringLiteral("sales-reports"));
    // Each pill acts after its tap has been handled: the action may redraw the pill away.
    const auto later = [this](void (SalesStatsScreen::*run)()) {
        return tiedTo(this, [this, run] { QTimer::singleShot(0, this, [this, run] { (this->*run)(); }); });
    };
    const auto pill = [&](Text label, const char* icon, std::optional<QColor> accent, std::function<void()> tap,
                          const char* key, bool busy = false, std::optional<QString> tip = std::nullopt) {
        auto* p = new ReportPill(tx(label), QString::fromLatin1(icon), accent, std::move(tap), busy, tip);
        p->setObjectName(QString::fromLatin1(key));
        flow->add(p);
    };
    pill(sst::kRounds, "loop", std::nullopt, later(&SalesStatsScreen::openRounds), "pill-rounds");
    pill(sst::kByAccount, "people", std::nullopt, later(&SalesStatsScreen::openAccounts), "pill-accounts");
    pill(sst::kLosses, "trending_down", statsTone(st.loss), later(&SalesStatsScreen::openLosses), "pill-losses");
    pill(sst::kTop, "bar_chart", std::nullopt, later(&SalesStatsScreen::openTop), "pill-top");
    pill(sst::kTax, "receipt", std::nullopt, later(&SalesStatsScreen::openTax), "pill-tax");
    std::function<void()> csv;
    if (!_exporting) csv = tiedTo(this, [this] { launch(exportCsv()); });
    pill(sst::kCsv, "download", std::nullopt, csv, "pill-csv", _exporting, tx(sst::kExportCsv));
    return flow;
}

void SalesStatsScreen::redraw() {
    const SalesReportStyle& st = statsStyle();
    if (_status) {
        _stack->removeWidget(_status);
        _status->deleteLater();
        _status = nullptr;
    }
    if (!shownStats()) {
        if (_read.busy()) _status = new SkeletonCardList(st.skeletonCards, st.skeletonHeight);
        else if (_read.failed()) _status = EmptyState::failed(*error(), [this] { reload(); }, tx(sst::kFailedStats));
        else _status = new QWidget;
        _status->setObjectName(QStringLiteral("sales-status"));
        _stack->addWidget(_status);
        _stack->setCurrentWidget(_status);
        Q_EMIT redrawn();
        return;
    }
    const bool wideNow = width() >= st.wideFrom;
    if (wideNow != _wide) {
        // The other layout's rows go with it; the new one makes its own.
        dropPages();
        _wide = wideNow;
        _howOpen.reset();
    }
    if (_wide) fillWide();
    else fillNarrow();
    Q_EMIT redrawn();
}

void SalesStatsScreen::dropPages() {
    for (QWidget** page : {&_narrowPage, &_widePage}) {
        if (*page) {
            _stack->removeWidget(*page);
            (*page)->deleteLater();
            *page = nullptr;
        }
    }
    _lines = _rows = nullptr;
    _left = _headerHost = _headHost = nullptr;
}

QUANDREL_SECTION_PAGE(sales, [](const AppContext& c) -> QWidget* { return new SalesStatsScreen(c); });

}  // namespace quandrel
