/*
 * Draws a report of purchases over a chosen period, with totals read from the server on request
 * and a CSV export. The period in _from and _to feeds the totals read, the export and the file
 * name alike. setPeriod() clears the totals, so figures of one period do not stand under the dates
 * of another. The totals read and the export have separate busy states, so one can run while the
 * other does. Each change of state ends in render(), which builds the rows anew from the fields.
 */
#include "objects/deposits/cost_report.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "l10n/deposits_texts.h"
#include "objects/deposits/deposits_object.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_clock.h"
#include "objects/framework/object_forms.h"
#include "objects/framework/session_reads.h"
#include "platform/date_sheets.h"
#include "platform/launcher.h"
#include "platform/tied_to.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "theme/object_style.h"
#include "utils/money_text.h"
#include "widgets/kit/box_layouts.h"

namespace quandrel {
namespace {

namespace cdt = depositsTexts;
using cdt::d;

// The period opens as the last 30 calendar days: today and the 29 before it.
constexpr qint64 kCostReportSpan = 2505600;

// Amounts are held in hundredths of a rouble as whole numbers; they become text only here.
QString costRub(qint64 minor) { return priceText(minor, QStringLiteral("RUB")); }

// The form of a date on the screen; the file name uses isoDay() instead.
QString costDay(QDate day) { return day.toString(QStringLiteral("dd.MM.yyyy")); }

// Fetches the CSV and saves it where the user chooses; what to say of it after (none when the
// save was dismissed). It runs on when the report goes meanwhile: the file is saved all the same.
QCoro::Task<std::optional<QString>> costCsvSaid(QDate from, QDate to, QString name) {
    // Both the fetch and the save stand inside the try, so a failure of either comes back as text
    // to show and not as an exception in csv().
    try {
        QCoro::Task<QByteArray> fetching = objectClient()->exportCostReportCsv(from, to);
        QByteArray bytes = co_await std::move(fetching);
        QCoro::Task<bool> saving = saveBytes(d(cdt::kReportTitle), std::move(name), std::move(bytes));
        const bool saved = co_await std::move(saving);
        co_return saved ? std::optional(d(cdt::kSaved)) : std::nullopt;
    } catch (...) {
        // The caller gets one optional for three ends: saved and failed both carry words, a
        // dismissed save carries none.
        co_return errorTextFor(std::current_exception());
    }
}

}  // namespace

CostReport::CostReport(std::function<void()> onClose, QWidget* parent)
    : QWidget(parent),
      _onClose(std::move(onClose)),
      _read(this, objectRead<CostReportTotals>([this](ApiClient& c) -> QCoro::Task<CostReportTotals> {
                // The dates are taken from the fields when a read starts, not when this function
                // is made. That is why it may be handed over here, before the constructor's body
                // has set them.
                QCoro::Task<Json> reading = c.getCostReport(_from, _to);
                const Json answer = co_await std::move(reading);
                co_return CostReportTotals::fromJson(answer);
            })) {
    setObjectName(QStringLiteral("cost-report-view"));
    const QDateTime now = objectNow().toLocalTime();
    // 2505600 seconds are 29 days of 86400, so a report opened on 30 March starts at 1 March and
    // counts both ends.
    _from = now.addSecs(-kCostReportSpan).date();
    _to = now.date();
    auto* inner = new QWidget;
    // render() restacks only this inner column; the tinted group around it is built once. It must
    // exist before the render() that ends the constructor.
    _body = new QVBoxLayout(inner);
    _body->setContentsMargins(0, 0, 0, 0);
    auto* box = flushColumn(this);
    box->addWidget(objTinted(objtone::accent, 0.05, {objGroup(d(cdt::kReportTitle), std::nullopt, {inner})}));
    _read.onShow = [this] { render(); };
    _read.onLanded = [this] { Q_EMIT shown(); };
    render();
}

QString CostReport::isoDay(QDate day) {
    // Month and day are padded to two digits, so 7 November 2024 gives 2024-11-07 and 5 March
    // gives 03-05 at its end.
    return QString::number(day.year()) + QLatin1Char('-') + QString::number(day.month()).rightJustified(2, QLatin1Char('0')) +
           QLatin1Char('-') + QString::number(day.day()).rightJustified(2, QLatin1Char('0'));
}

QString CostReport::fileName() const {
    // Both ends go into the name, so exports of different periods differ:
    // cost-report-2025-03-01-2025-03-30.csv.
    return QStringLiteral("cost-report-") + isoDay(_from) + QLatin1Char('-') + isoDay(_to) + QStringLiteral(".csv");
}

void CostReport::setPeriod(QDate from, QDate to) {
    _from = from;
    _to = to;
    // The totals were of the old period; a failure to show them stays said.
    _read.setValue(std::nullopt);
    render();
}

QCoro::Task<> CostReport::period() {
    // One picker at a time: a second press while the first is open ends here and emits nothing.
    if (_picking) co_return;
    _picking = true;
    const QDate today = objectNow().toLocalTime().date();
    QCoro::Task<std::optional<DayRange>> asking = pickDateRange(QDate(2020, 1, 1), today, DayRange{_from, _to});
    const std::optional<DayRange> range = co_await tiedTo(this, std::move(asking));
    // Cleared before the range is looked at, so a dismissed picker can be opened again.
    _picking = false;
    if (range) setPeriod(range->first, range->last);
    // Emitted after a dismissal too, so it tells that the picker has closed, not that the period
    // has changed.
    Q_EMIT periodChosen();
}

QCoro::Task<> CostReport::showTotals() {
    // A press during a read is dropped, not queued; the read on its way keeps the dates it began
    // with.
    if (_read.busy()) co_return;
    QCoro::Task<> reading = _read.read();
    co_await std::move(reading);
}

std::optional<QString> CostReport::error() const {
    // A read that has not failed gives no text, whether it is still to start, running or done.
    if (!_read.failed()) return std::nullopt;
    return errorTextFor(_read.failure());
}

QCoro::Task<> CostReport::csv() {
    if (_exporting) co_return;
    _exporting = true;
    // Drawn before the wait begins, so the button already shows the export as busy and has no
    // action.
    render();
    // The dates and the name are passed by value here, so changing the period during the export
    // does not alter the file being made. Only the wait is tied to this widget.
    QCoro::Task<std::optional<QString>> exporting = costCsvSaid(_from, _to, fileName());
    if (const std::optional<QString> said = co_await tiedTo(this, std::move(exporting))) objSay(this, *said);
    _exporting = false;
    render();
    Q_EMIT exported();
}

// Rebuilds the rows from the fields on each call and keeps no widget between calls, so whatever
// must outlast a redraw belongs in a field.
void CostReport::render() {
    QList<QWidget*> parts;
    {
        auto* line = new QWidget;
        auto* row = flushRow(line);
        row->addWidget(objNote(d(cdt::kPeriod) + costDay(_from) + QStringLiteral(" — ") + costDay(_to), objtone::soft, {},
                               QStringLiteral("cost-period")),
                       1);
        row->addWidget(new ObjButton(ObjButtonSpec{d(cdt::kChange), QStringLiteral("edit"),
                                                   tiedTo(this, [this] { launch(period()); }),
                                                   false, false, false, std::nullopt, QStringLiteral("cost-period-change")}));
        parts << line;
    }
    // Without totals this block is left out, and the period, a possible error and the buttons
    // remain.
    if (const std::optional<CostReportTotals>& report = _read.value()) {
        const CostReportTotals& t = *report;
        parts << objNote(d(cdt::kPurchases) + QString::number(t.purchases) + d(cdt::kOn) + costRub(t.rubMinor),
                         objtone::light, {}, QStringLiteral("cost-purchases"));
        // The dollar line sets the dollars against rubOfUsdRowsMinor, not against rubMinor, since
        // some purchases may carry no dollar sum. With withUsd at 0 the rate line below is skipped
        // as well.
        if (t.withUsd > 0) {
            parts << objNote(d(cdt::kInUsd) + QString::number(t.withUsd) + d(cdt::kOnPlain) + usdText(t.usdCents) +
                                 QStringLiteral(" = ") + costRub(t.rubOfUsdRowsMinor),
                             objtone::soft, {}, QStringLiteral("cost-usd"));
            if (t.rubAtCbrMinor > 0)
                parts << objNote(d(cdt::kAtCbr) + costRub(t.rubAtCbrMinor), std::nullopt, {}, QStringLiteral("cost-cbr"));
        }
        parts << objNote(d(cdt::kExact) + QString::number(t.exact), std::nullopt, {}, QStringLiteral("cost-exact"));
        if (t.depositsRubMinor > 0)
            parts << objNote(d(cdt::kDeposits) + costRub(t.depositsRubMinor) + QStringLiteral(" → ") +
                                 usdText(t.depositsUsdCents),
                             std::nullopt, {}, QStringLiteral("cost-deposits"));
        if (t.truncated)
            parts << objNote(d(cdt::kTruncated), objtone::warning, QStringLiteral("info"), QStringLiteral("cost-truncated"));
    }
    // Drawn apart from the totals, so an error can stand with or without figures above it.
    if (const std::optional<QString> error = this->error()) parts << objNote(*error, objtone::danger, QStringLiteral("error"), QStringLiteral("cost-error"));
    // An empty function means the button does nothing. Each one is filled only while its own work
    // is idle, which backs up the guards in showTotals() and csv().
    std::function<void()> showing, exporting;
    if (!_read.busy())
        showing = tiedTo(this, [this] { launch(showTotals()); });
    if (!_exporting)
        exporting = tiedTo(this, [this] { launch(csv()); });
    parts << objButtons({new ObjButton(ObjButtonSpec{d(cdt::kShow), QStringLiteral("bar_chart"), std::move(showing), true,
                                                     false, _read.busy(), std::nullopt, QStringLiteral("cost-show")}),
                         new ObjButton(ObjButtonSpec{d(cdt::kCsv), QStringLiteral("download"), std::move(exporting), false,
                                                     false, _exporting, std::nullopt, QStringLiteral("cost-csv")}),
                         new ObjButton(ObjButtonSpec{d(cdt::kClose), QStringLiteral("close"), _onClose, false, false,
                                                     false, std::nullopt, QStringLiteral("cost-close")})});
    // Swaps the column's old rows for the new ones in the order they were gathered.
    restack(_body, parts);
}

}  // namespace quandrel
