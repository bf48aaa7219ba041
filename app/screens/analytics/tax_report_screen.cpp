/*
 * Shows one year's sales report under a title bar with the year menu and the CSV button. Choosing
 * a year stores it, rebuilds the bar and starts a read; the read's callback then rebuilds the body
 * from what the read holds: busy, failed, a report or nothing. An export runs beside the reads and
 * changes only the bar. On such changes the bar's actions and the body are replaced by new
 * widgets, not edited, so a pointer kept into the old ones goes stale.
 */
#include "screens/analytics/tax_report_screen.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "l10n/sales_stats_texts.h"
#include "l10n/tax_rounds_texts.h"
#include "navigation/deferred_sections.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "platform/tied_to.h"
#include "screens/analytics/health_dialogs.h"
#include "screens/analytics/report_labels.h"
#include "screens/analytics/sale_order.h"
#include "screens/analytics/tax_rounds_pieces.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/sales_report_style.h"
#include "utils/money_text.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/glow_background.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/pull_refresh_scroll.h"
#include "widgets/kit/status_views.h"

namespace quandrel {
namespace {

namespace trt = taxRoundsTexts;
namespace sst = salesStatsTexts;

// The disclaimer's tinted box.
QWidget* taxTinted(QWidget* child) {
    auto* panel = new KitPanel(child, inset::compactPanel, {}, AppTheme::current().mutedText);
    return panel;
}

QWidget* taxMonthCard(const TaxReportMonth& m) {
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("tax-month"));
    auto* row = flushRow(body);
    auto* left = flushColumn(nullptr, 2);
    left->addWidget(reportTextLabel(m.month + QStringLiteral(" · ") + m.currency, textSize::regular, 600, AppTheme::current().text));
    // The closing bracket is added here, so the text constant before it has to bring the opening
    // one.
    QLabel* count = reportTextLabel(QString::number(m.count) + tx(trt::kSalesOf) + m.currency + QLatin1Char(')'), textSize::small,
                            400, AppTheme::current().mutedText);
    count->setObjectName(QStringLiteral("tax-month-count"));
    left->addWidget(count);
    // The stretch gives the spare width to this side, which keeps the amounts at the right edge.
    row->addLayout(left, 1);
    auto* right = flushColumn(nullptr, 2);
    QLabel* revenue = reportTextLabel(moneyText(m.revenue, m.currency), textSize::regular, 700, AppTheme::current().text);
    revenue->setAlignment(Qt::AlignRight);
    right->addWidget(revenue);
    QLabel* net = reportTextLabel(tx(trt::kNetProfit) + moneyText(m.netProfit, m.currency), textSize::small, 400,
                          AppTheme::current().mutedText);
    net->setAlignment(Qt::AlignRight);
    right->addWidget(net);
    row->addLayout(right);
    return new KitPanel(body, inset::compactPanel);
}

}  // namespace

TaxReportScreen::TaxReportScreen(const AppContext& context, QWidget* parent)
    : QWidget(parent), _ctx(context), _read(this) {
    setObjectName(QStringLiteral("TaxReportScreen"));
    auto* column = flushColumn(this, 0);
    _bar = new AppBar(trt::kTaxTitle);
    column->addWidget(_bar);
    _scroll = new PullRefreshScroll;
    _scroll->setObjectName(QStringLiteral("tax-scroll"));
    connect(_scroll, &PullRefreshScroll::refreshRequested, this, [this] {
        // A QCoro task starts when it is called, so the load is already under way when finishPull
        // takes it over.
        QCoro::Task<> again = load();
        launch(_scroll->finishPull(this, std::move(again)));
    });
    column->addWidget(new GlowBackground(_scroll), 1);
    // The local date decides: at UTC+3, 31 December 22:00 UTC is already 1 January, so the new
    // year is chosen. It must be set before redrawBar and reload, which both read it.
    _year = reportNow().toLocalTime().date().year();
    // The year chosen when the read starts; the report shown stays until the next one lands.
    _read.setSource(clientRead<TaxReport>(_ctx, [this](ApiClient& c) { return c.getTaxReport(_year); }));
    _read.onShow = [this] { redraw(); };
    _read.onSettled = [this] { Q_EMIT loadEnded(); };
    redrawBar();
    reload();
}

void TaxReportScreen::redrawBar() {
    // This can run inside the click of the CSV button that _actions holds, so the old widget is
    // hidden and deleted later; deleting it at once would destroy the sender during its own
    // signal. The new name keeps a search for "tax-bar-actions" from finding the old widget until
    // it is gone.
    if (_actions) {
        _actions->hide();
        _actions->setObjectName(QStringLiteral("gone"));
        _actions->deleteLater();
    }
    _actions = new QWidget;
    _actions->setObjectName(QStringLiteral("tax-bar-actions"));
    auto* row = flushRow(_actions, 0);
    if (_exporting) {
        auto* spin = new Spinner(style::salesReport.barSpinner);
        spin->setObjectName(QStringLiteral("tax-csv-busy"));
        row->addWidget(spin);
    } else {
        auto* csv = new IconButton(QStringLiteral("download"), sst::kExportCsv);
        csv->setObjectName(QStringLiteral("tax-csv"));
        connect(csv, &QToolButton::clicked, this, [this] { launch(exportCsv()); });
        row->addWidget(csv);
    }
    const int thisYear = reportNow().toLocalTime().date().year();
    std::vector<ChoiceMenuButton::Choice> years;
    // Counts down from this year and stops before the fifth year back: 2025 gives 2025, 2024,
    // 2023, 2022 and 2021. The list is worked out at each redraw, so it moves on with the
    // calendar.
    for (int y = thisYear; y > thisYear - 5; --y) years.push_back({y, QString::number(y)});
    _yearMenu = new ChoiceMenuButton(QString::number(_year), std::move(years), _year, [this](int y) { chooseYear(y); });
    _yearMenu->setObjectName(QStringLiteral("tax-year"));
    row->addWidget(_yearMenu);
    _bar->addAction(_actions);
}

void TaxReportScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The report stays at a readable width, centred.
    if (QWidget* body = _scroll->widget(); body && body->layout())
        body->layout()->setContentsMargins(readableInsets(width(), inset::page, 960));
}

void TaxReportScreen::chooseYear(int year) {
    _year = year;
    redrawBar();
    reload();
}

void TaxReportScreen::reload() { launch(load()); }

// The answer of a year no longer chosen, or of an older load, is dropped.
QCoro::Task<> TaxReportScreen::load() { return _read.read(); }

std::optional<QString> TaxReportScreen::error() const {
    if (!_read.failed()) return std::nullopt;
    return errorTextFor(_read.failure());
}

QCoro::Task<> TaxReportScreen::exportCsv() {
    if (_exporting) co_return;
    // The year is copied because another can be chosen while the export waits; the request and the
    // file name must speak of the same one.
    const int year = _year;
    // Set before redrawBar, which reads it to show the spinner in place of the button.
    _exporting = true;
    redrawBar();
    // The coroutine keeps its own share of the client, so the client outlives the wait even if the
    // holder gets another one.
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    QCoro::Task<QByteArray> asking = client->exportTaxReportCsv(year);
    QCoro::Task<> saving = saveReportFile(this, std::move(asking), tx(trt::kSaveTax),
                                          QStringLiteral("tax-report-") + QString::number(year) + QStringLiteral(".csv"),
                                          tx(sst::kSaved));
    // The failure is caught as a value, so the flag is cleared and the button comes back on
    // failure as well as on success. Only then is it thrown on to whoever awaits the export.
    const std::exception_ptr failure = (co_await failureOf(std::move(saving))).error;
    _exporting = false;
    redrawBar();
    if (failure) std::rethrow_exception(failure);
}

// Builds a whole new body. The order of the tests is the rule: a running read shows skeletons
// whatever else is held, then a failure goes before an older report. A report without months
// counts as empty, so its disclaimer and totals are not shown either.
void TaxReportScreen::redraw() {
    const SalesReportStyle& st = style::salesReport;
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("tax-body"));
    auto* column = columnLayout(body, readableInsets(width(), inset::page, 960), space::s);
    const std::optional<TaxReport>& report = _read.value();
    const std::optional<QString> failed = error();
    if (_read.busy()) {
        column->addWidget(new SkeletonCardList(4, st.skeletonHeight, QMargins()));
    } else if (failed) {
        column->addWidget(EmptyState::failed(*failed, [this] { reload(); }, tx(sst::kFailedStats)));
    } else if (report && !report->months.empty()) {
        QLabel* disclaimer = reportTextLabel(report->disclaimer, textSize::small, 400, AppTheme::current().mutedText);
        disclaimer->setObjectName(QStringLiteral("tax-disclaimer"));
        column->addWidget(taxTinted(disclaimer));
        for (const TaxReportCurrencyTotal& t : report->totals) {
            column->addWidget(taxTotalCard(t));
            // The layout adds its own spacing as well, so only the difference is put in: for a gap
            // of 12 with a spacing of 8, this adds 4.
            column->addSpacing(space::sm - column->spacing());
        }
        column->addWidget(new KitSectionHeader(tx(trt::kByMonth)));
        for (const TaxReportMonth& m : report->months) column->addWidget(taxMonthCard(m));
        if (!report->lisSkinsTopupFeeApplies.isEmpty()) {
            QLabel* fee = reportTextLabel(report->lisSkinsTopupFeeApplies, textSize::small, 400, AppTheme::current().mutedText);
            fee->setObjectName(QStringLiteral("tax-fee-note"));
            column->addWidget(fee);
        }
    } else {
        column->addWidget(new EmptyState(QStringLiteral("receipt_long"), tx(trt::kNoConfirmed), tx(trt::kNoConfirmedText)));
    }
    column->addStretch(1);
    _scroll->replaceContent(body);
    // Sent after the new body is in place, so a listener can look up its widgets at once.
    Q_EMIT redrawn();
}

// The tax report's window and the sales screen's page show this screen in their deferred section.
[[maybe_unused]] static const bool taxReportScreenSection = registerDeferredScreen(
    QStringLiteral("tax-report"), [](const AppContext& c) -> QWidget* { return new TaxReportScreen(c); });

}  // namespace quandrel
