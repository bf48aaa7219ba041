#pragma once
// The ledger of the user's top-ups of the dollar venues: what left the card in roubles and what
// arrived in dollars, the rate of each, a form to record one, deletion after a yes, the bank
// statement import and the accountant's purchase report. The server prices purchases on those
// venues from these records.
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "models/venue_deposits.h"
#include "objects/framework/desk_object.h"
#include "platform/reading.h"

class QVBoxLayout;

namespace quandrel {

class CostReport;
class ObjField;
struct KeptPart;

// The add form: venue, the two amounts with the rate they make, a note and the time paid. Its
// client id changes only after a save went through, so a save sent again is recorded once.
class AddDepositForm final : public QWidget {
    Q_OBJECT
public:
    AddDepositForm(std::function<void()> onClose, std::function<QCoro::Task<>()> onSaved, QWidget* parent = nullptr);

    QCoro::Task<> save();
    // Asks for a day, then for a time on it (noon when that is dismissed).
    QCoro::Task<> changePaidAt();

    [[nodiscard]] const QString& venue() const { return _venue; }
    void setVenue(const QString& venue);
    [[nodiscard]] const QDateTime& paidAt() const { return _paidAt; }
    [[nodiscard]] const QString& clientId() const { return _clientId; }
    [[nodiscard]] bool saving() const { return _saving; }
    [[nodiscard]] const std::optional<QString>& error() const { return _error; }
    // The rate note as shown, or none.
    [[nodiscard]] std::optional<QString> rateNote() const;
    [[nodiscard]] ObjField* rubField() const { return _rub; }
    [[nodiscard]] ObjField* usdField() const { return _usd; }
    [[nodiscard]] ObjField* noteField() const { return _note; }

Q_SIGNALS:
    void settled();

private:
    void render();
    void showRate();

    std::function<void()> _onClose;
    std::function<QCoro::Task<>()> _onSaved;
    QString _venue = QStringLiteral("lis-skins");
    QDateTime _paidAt;
    QString _clientId;
    bool _saving = false;
    bool _picking = false;
    std::optional<QString> _error;
    ObjField* _rub = nullptr;
    ObjField* _usd = nullptr;
    ObjField* _note = nullptr;
    QVBoxLayout* _venueBox = nullptr;
    QVBoxLayout* _rateBox = nullptr;
    QVBoxLayout* _whenBox = nullptr;
    QVBoxLayout* _errorBox = nullptr;
    QVBoxLayout* _buttonBox = nullptr;
};

class DepositsObject final : public FramedPanel {
    Q_OBJECT
public:
    explicit DepositsObject(QWidget* parent = nullptr);

    QCoro::Task<> load();
    // Asks first; a yes deletes and reads the list again.
    QCoro::Task<> remove(DepositRow row);
    QCoro::Task<> importStatement();
    void setFormOpen(bool open);
    void setReportOpen(bool open);

    [[nodiscard]] std::optional<QList<DepositRow>> rows() const;
    [[nodiscard]] std::optional<double> rateToday() const;
    [[nodiscard]] std::optional<QString> loadError() const;
    [[nodiscard]] bool busy() const { return _read.busy(); }
    [[nodiscard]] bool formOpen() const { return _formOpen; }
    [[nodiscard]] bool reportOpen() const { return _reportOpen; }
    [[nodiscard]] AddDepositForm* form() const;
    [[nodiscard]] CostReport* report() const;

    // The listed rows at most; the heading counts them all.
    static constexpr int kListed = 60;

Q_SIGNALS:
    // A load ended that was still the newest.
    void loaded();
    void removed();
    void imported();

private:
    void render();
    [[nodiscard]] KeptPart depositRow(const DepositRow& row);

    Reading<VenueDeposits> _read;
    bool _formOpen = false;
    bool _reportOpen = false;
};

// A top-up's day as the rows and the report write it: 05.03.2025, in local time.
[[nodiscard]] QString depositDayText(const QDateTime& at);

}  // namespace quandrel
