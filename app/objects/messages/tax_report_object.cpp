/*
 * Draws the tax report of one year and saves it as CSV. The chosen year is bound into a read
 * source; the read calls render when there is something to show, and render describes the whole
 * panel from the report, the failure or the lack of both. Choosing another year swaps the source.
 * Export runs beside the read with its own flag, and a question about the year is offered only
 * when the surrounding conversation can take one.
 */
#include "objects/messages/tax_report_object.h"

#include <QPointer>

#include "l10n/tax_report_texts.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_clock.h"
#include "objects/framework/object_forms.h"
#include "objects/framework/session_reads.h"
#include "platform/launcher.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/core/object_panels.h"
#include "theme/object_style.h"
#include "utils/money_text.h"

namespace quandrel {
namespace {

namespace txr = taxReportTexts;
using txr::tx;

// The year turns at local midnight, not at midnight UTC.
int taxThisYear() { return objectNow().toLocalTime().date().year(); }

QString taxMoney(qint64 minor, const QString& currency) { return moneyText(minor, currency); }

// One row for a month in one currency: sales, cost and fees in the text, revenue with net profit
// at the end.
KeptPart taxMonthRow(const TaxReportMonth& m, ObjKeep* keep) {
    ObjRowSpec spec;
    // A month with sales in two currencies gives two rows, so the key needs both parts to stay
    // unique.
    spec.key = QStringLiteral("tax-") + m.month + QLatin1Char('-') + m.currency;
    spec.title = m.month + QStringLiteral(" · ") + m.currency;
    spec.text = QString::number(m.count) + QLatin1Char(' ') +
                ruPlural(m.count, tx(txr::kSaleOne), tx(txr::kSaleFew), tx(txr::kSaleMany)) + tx(txr::kCost) +
                taxMoney(m.costBasis, m.currency) + tx(txr::kFees) + taxMoney(m.saleFees, m.currency);
    const QString net = tx(txr::kNetShort) + approxMark(m.count, m.costedCount, m.estimatedCostCount) +
                        taxMoney(m.netProfit, m.currency);
    const QString revenue = taxMoney(m.revenue, m.currency);
    // The trailing widget is made in a callback, so its two texts are also given to lookOf; a
    // change in either then counts as a change of the row.
    return objRowPart(spec, keep, [revenue, net](ObjRowSpec& row) { row.trailing = objValue(revenue, net, objtone::light); },
                      lookOf(revenue, net));
}

}  // namespace

// The year is held by value, so a source keeps reading the year it was made for, whatever is
// chosen later. The client is fetched anew at each read, and the read's flag is not used.
ReadSource<TaxReport> taxSource(int year) {
    ReadSource<TaxReport> s;
    s.get = [year](bool) -> QCoro::Task<TaxReport> {
        const std::shared_ptr<ApiClient> client = objectClient();
        co_return co_await client->getTaxReport(year);
    };
    return s;
}

TaxReportObject::TaxReportObject(QWidget* parent) : FramedPanel(QStringLiteral("tax-report-object"), parent), _year(taxThisYear()), _read(this, taxSource(_year)) {
    _read.onShow = [this] { render(); };
    _read.onLanded = [this] { Q_EMIT loaded(); };
    launch(load());
}

void TaxReportObject::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The conversation's host, which offers the question, is known once the object stands in it.
    InlineHost* host = InlineHost::of(this);
    // Draws again only if the offer differs from what the last render saw. The conversion to bool
    // is needed because ask is a callable, not a flag.
    if (bool(host && host->services().ask) != _askSeen) render();
}

QCoro::Task<> TaxReportObject::load() { return _read.read(); }

std::optional<QString> TaxReportObject::error() const {
    return errorTextOf(_read.failure());
}

// Picking the shown year again does nothing, not even a new read. _year is set before the source
// is swapped, so a drawing that the swap causes already marks the new chip.
void TaxReportObject::chooseYear(int year) {
    if (year == _year) return;
    _year = year;
    _read.choose(taxSource(year));
}

// Fetches the bytes, then offers them for saving. The flag is set before the first wait, so a
// second call returns at once, without the exported signal.
QCoro::Task<> TaxReportObject::exportCsv() {
    if (_exporting) co_return;
    _exporting = true;
    render();
    // The year is fixed here because the user may pick another during the waits; the file's name
    // and its contents then still agree.
    const int year = _year;
    try {
        const std::shared_ptr<ApiClient> client = objectClient();
        QCoro::Task<QByteArray> asking = client->exportTaxReportCsv(year);
        QByteArray bytes = co_await tiedTo(this, std::move(asking));
        const QString name = QStringLiteral("tax-report-") + QString::number(year) + QStringLiteral(".csv");
        QCoro::Task<bool> saving = saveBytes(tx(txr::kSaveTitle), name, std::move(bytes));
        const bool saved = co_await tiedTo(this, std::move(saving));
        // When saveBytes answers false, nothing is said; only an exception brings an error text.
        if (saved) objSay(this, tx(txr::kSaved));
    } catch (const OwnerGone&) {
        // Must come before the catch-all, as the lines after it use the object.
        throw;
    } catch (...) {
        objSay(this, errorTextFor(std::current_exception()));
    }
    // Reached after a save, a false answer or an error alike, so the button always comes back for
    // a living object.
    _exporting = false;
    render();
    Q_EMIT exported();
}

void TaxReportObject::render() {
    const auto reload = tiedTo(this, [this] { launch(load()); });
    DeskObject o;
    o.kind = QStringLiteral("tax-report");
    o.subtitle = tx(txr::kSummary);
    o.onRefresh = reload;
    const std::optional<TaxReport>& report = _read.value();
    // Busy is marked only over a report already on show; a first read has the loading line
    // instead.
    o.busy = busy() && report;
    // The first total is the main currency and the only one in the figures. The pointer is into
    // the read's value, so it is used only within this call and not captured.
    const TaxReportCurrencyTotal* main = report && !report->totals.empty() ? &report->totals.front() : nullptr;
    if (main) {
        const QString& c = main->currency;
        o.figures = {
            ObjFigure{tx(txr::kRevenue), priceText(main->revenue, c), objtone::light},
            ObjFigure{tx(txr::kNet),
                      approxMark(main->count, main->costedCount, main->estimatedCostCount) + priceText(main->netProfit, c),
                      main->netProfit < 0 ? objtone::danger : objtone::positive},
            ObjFigure{tx(txr::kSales), QString::number(main->count), objtone::light}};
    }
    {
        // The chips follow the clock at every drawing; the year shown stays as chosen.
        const int now = taxThisYear();
        QList<QPair<QString, QString>> years;
        // Three chips, newest first: in year Y they are Y, Y-1 and Y-2.
        for (int y = now; y > now - 3; --y) years.append({QString::number(y), QString::number(y)});
        const QString chosen = QString::number(_year);
        o.sections.append([years, chosen, this] {
            return objChoice(years, chosen, [this](const QString& value) { chooseYear(value.toInt()); });
        });
    }
    // The error and the loading line appear only without a report; with one in hand a failed read
    // does not replace it.
    if (!report) {
        if (const std::optional<QString> failed = error()) {
            const QString text = *failed;
            o.sections.append([text, reload] { return inlineError(text, reload); });
        } else {
            o.sections.append([] { return inlineLoading(tx(txr::kCounting)); });
        }
    } else {
        // The section may be built after the read has moved on, so it holds a whole copy of the
        // report.
        const TaxReport r = *report;
        ObjKeep* keep = _keep;
        o.sections.append([r, keep] {
            QList<QWidget*> parts;
            if (!r.disclaimer.isEmpty()) parts << objNote(r.disclaimer, std::nullopt, {}, QStringLiteral("tax-disclaimer"));
            if (!r.totals.empty()) {
                const TaxReportCurrencyTotal& t = r.totals.front();
                if (const std::optional<QString> note = costNote(t.count, t.costedCount, t.estimatedCostCount))
                    parts << objNote(QStringLiteral("~ ") + *note, objtone::warning, QStringLiteral("info"),
                                     QStringLiteral("tax-note"));
            }
            // Starts at 1 because the first currency is already in the figures; with three totals
            // this adds two notes.
            for (std::size_t i = 1; i < r.totals.size(); ++i) {
                const TaxReportCurrencyTotal& t = r.totals[i];
                parts << objNote(t.currency + tx(txr::kOtherRevenue) + priceText(t.revenue, t.currency) +
                                 tx(txr::kOtherProfit) + priceText(t.grossProfit, t.currency) + tx(txr::kOtherNet) +
                                 approxMark(t.count, t.costedCount, t.estimatedCostCount) +
                                 priceText(t.netProfit, t.currency) + tx(txr::kOtherSales) + QString::number(t.count),
                                 std::nullopt, {}, QStringLiteral("tax-total-") + t.currency);
            }
            if (!r.totals.empty()) {
                const TaxReportCurrencyTotal& t = r.totals.front();
                parts << objNote(tx(txr::kGrossBefore) + priceText(t.grossProfit, t.currency) + QLatin1Char('.'),
                                 std::nullopt, {}, QStringLiteral("tax-gross"));
            }
            if (!r.months.empty()) {
                // The notes around are made anew, the month rows kept while their figures stay.
                QList<KeptPart> rows;
                for (const TaxReportMonth& m : r.months) rows << taxMonthRow(m, keep);
                parts << objGroup(tx(txr::kByMonth), QString::number(r.months.size()),
                                  {objKeptList(keep, QStringLiteral("tax-months"), style::objectPiece.groupSpacing, rows)});
            } else {
                parts << objNote(tx(txr::kNoSales), std::nullopt, {}, QStringLiteral("tax-empty"));
            }
            if (!r.lisSkinsTopupFeeApplies.isEmpty())
                parts << objNote(r.lisSkinsTopupFeeApplies, std::nullopt, {}, QStringLiteral("tax-topup"));
            return objGroup(std::nullopt, std::nullopt, parts);
        });
    }
    // There must be a month to save and no export running. Otherwise save stays empty, and the
    // button is drawn without an action.
    const bool canSave = !_exporting && report && !report->months.empty();
    std::function<void()> save;
    if (canSave) save = tiedTo(this, [this] { launch(exportCsv()); });
    o.primary = ObjAct{_exporting ? tx(txr::kSaving) : tx(txr::kCsvBefore) + QString::number(_year),
                       QStringLiteral("download"), std::move(save), false, QStringLiteral("tax-csv"), {}};
    InlineHost* host = InlineHost::of(this);
    // Remembered for showEvent, which compares it with the host's offer when the panel is shown.
    _askSeen = host && host->services().ask;
    if (_askSeen) {
        // The callable and the question are copied, so the action asks about the year that was
        // drawn with it.
        const auto ask = host->services().ask;
        const QString question = tx(txr::kAskBefore) + QString::number(_year);
        o.more.append(ObjAct{tx(txr::kAsk), QStringLiteral("forum"), [ask, question] { ask(question); }, false,
                             QStringLiteral("tax-ask"), tx(txr::kAskHint)});
    }
    _frame->setObject(std::move(o));
}

// Registered by name; nothing in the ask is used, and the panel opens on the current year.
QUANDREL_OBJECT_PANEL(taxReport, "tax-report", [](const ObjectPanelAsk&) -> QWidget* { return new TaxReportObject; });

}  // namespace quandrel
