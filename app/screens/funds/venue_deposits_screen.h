#pragma once
// The ledger of the user's rouble top-ups of the dollar venues: today's central bank rate, a form
// to record one (the rate it makes follows the typing), the bank statement import, the recorded
// top-ups with deletion after a yes, and the purchase cost report with its CSV for a period.
#include <QCoro/QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

#include "models/venue_deposits.h"
#include "platform/app_context.h"
#include "platform/reading.h"

class QBoxLayout;
class QLabel;
class QVBoxLayout;

namespace quandrel {

class KitButton;
class LazyRows;
class TextField;

// Whole cents as dollars: 10050 gives "100,50 $".
[[nodiscard]] QString centsText(qint64 cents);
// A venue code's label; a code outside the form's list shows as it is.
[[nodiscard]] QString depositVenueLabel(const QString& venue);
// A typed amount in hundredths: ends trimmed, blanks and no-break spaces inside dropped, a comma
// read as the point; none for an empty or unreadable text, zero, a negative number, less than
// half a hundredth, or more than 10^15 hundredths.
[[nodiscard]] std::optional<qint64> parseCents(const QString& text);
// The lines of the cost report's totals, joined by line breaks.
[[nodiscard]] QString reportTotalsText(const CostReportTotals& totals);

class VenueDepositsScreen final : public QWidget {
    Q_OBJECT
public:
    // The report opens on the 29 days before the screen opened, up to that moment.
    static constexpr qint64 kReportSpanSecs = 2505600;
    static constexpr int kNoteLimit = 200;
    // The amount fields stand side by side from this width on.
    static constexpr int kFieldsSideBySide = 320;

    explicit VenueDepositsScreen(const AppContext& context, QWidget* parent = nullptr);

    // The clock the screen opens by (tests fix it; none puts the system clock back).
    static void setClockForTests(std::function<QDateTime()> clock);

    // The top-ups of the last answer; none before the first.
    [[nodiscard]] const std::optional<QList<DepositRow>>& deposits() const;
    [[nodiscard]] std::optional<double> rateToday() const;
    [[nodiscard]] std::optional<QString> loadError() const;
    [[nodiscard]] const QString& venue() const { return _venue; }
    [[nodiscard]] const QDateTime& paidAt() const { return _paidAt; }
    [[nodiscard]] const QString& clientId() const { return _clientId; }
    [[nodiscard]] bool adding() const { return _adding; }
    [[nodiscard]] const std::optional<CostReportTotals>& report() const { return _report.value(); }
    [[nodiscard]] bool reportBusy() const { return _report.busy(); }
    [[nodiscard]] bool exportBusy() const { return _exportBusy; }
    // "86,725 ₽/$" while both amounts read, else none.
    [[nodiscard]] std::optional<QString> typedRateText() const;
    // The name the CSV is offered under.
    [[nodiscard]] QString reportFileName() const;
    [[nodiscard]] TextField* rubField() const { return _rub; }
    [[nodiscard]] TextField* usdField() const { return _usd; }
    [[nodiscard]] TextField* noteField() const { return _note; }
    [[nodiscard]] LazyRows* list() const { return _list; }

    void chooseVenue(const QString& venue);

    QCoro::Task<> load();
    QCoro::Task<> add();
    QCoro::Task<> pickPaidAt();
    QCoro::Task<> remove(DepositRow deposit);
    QCoro::Task<> importStatement();
    QCoro::Task<> pickPeriod();
    QCoro::Task<> showReport();
    QCoro::Task<> exportCsv();

Q_SIGNALS:
    // After every applied answer or failure of a load.
    void loaded();
    // An add, a deletion, a pick, a report, an export or an import has ended.
    void settled();

protected:
    void changeEvent(QEvent* event) override;

private:
    void buildHeader();
    void buildTrailer();
    // The parts that follow the state, each redrawn on its own so a keystroke redraws only the rate.
    void showExplain();
    void showVenues();
    void showPaidAt();
    void showRate();
    void showAdding();
    void showList();
    void showReportPart();
    void say(const QString& text);
    [[nodiscard]] QWidget* depositCard(int index);
    [[nodiscard]] QWidget* statusPart();

    AppContext _ctx;
    // The ledger as read: its top-ups are always there once it is.
    struct Ledger {
        std::optional<QList<DepositRow>> rows;
        std::optional<double> rateToday;
    };
    Reading<Ledger> _ledger;
    QString _venue = QStringLiteral("lis-skins");
    QDateTime _paidAt;
    QString _clientId;
    bool _adding = false;
    bool _picking = false;
    QDate _from;
    QDate _to;
    // The totals of the period chosen: another period forgets them and drops a read under way.
    Reading<CostReportTotals> _report;
    bool _exportBusy = false;
    quint64 _listSerial = 0;

    LazyRows* _list = nullptr;
    QLabel* _explain = nullptr;
    QWidget* _venuesHost = nullptr;
    QBoxLayout* _amounts = nullptr;
    TextField* _rub = nullptr;
    TextField* _usd = nullptr;
    TextField* _note = nullptr;
    KitButton* _when = nullptr;
    QLabel* _rate = nullptr;
    KitButton* _add = nullptr;
    QVBoxLayout* _listHead = nullptr;
    KitButton* _period = nullptr;
    KitButton* _show = nullptr;
    KitButton* _csv = nullptr;
    QLabel* _totals = nullptr;
};

}  // namespace quandrel
