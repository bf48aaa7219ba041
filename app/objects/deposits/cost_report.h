#pragma once
// The accountant's report of the user's purchases over a period, inside the deposits object: what
// was paid in roubles, how much of it in dollars and at which rates, and the server's CSV of the
// purchases saved byte for byte where the user chooses. Nothing is fetched until asked.
#include <QCoro/QCoroTask>
#include <QDate>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "models/venue_deposits.h"
#include "platform/reading.h"

class QVBoxLayout;

namespace quandrel {

class CostReport final : public QWidget {
    Q_OBJECT
public:
    explicit CostReport(std::function<void()> onClose, QWidget* parent = nullptr);

    QCoro::Task<> showTotals();
    QCoro::Task<> csv();
    // The range picker; a chosen range drops the totals shown, the error stays.
    QCoro::Task<> period();
    void setPeriod(QDate from, QDate to);

    [[nodiscard]] QDate from() const { return _from; }
    [[nodiscard]] QDate to() const { return _to; }
    [[nodiscard]] const std::optional<CostReportTotals>& report() const { return _read.value(); }
    [[nodiscard]] bool showing() const { return _read.busy(); }
    [[nodiscard]] bool exporting() const { return _exporting; }
    [[nodiscard]] std::optional<QString> error() const;
    [[nodiscard]] QString fileName() const;

    // A date as the server's query and the file name write it: 2025-03-05.
    [[nodiscard]] static QString isoDay(QDate day);

Q_SIGNALS:
    void shown();
    void exported();
    void periodChosen();

private:
    void render();

    std::function<void()> _onClose;
    QDate _from;
    QDate _to;
    // Read only when asked, for the period set as it starts.
    Reading<CostReportTotals> _read;
    bool _exporting = false;
    bool _picking = false;
    QVBoxLayout* _body = nullptr;
};

}  // namespace quandrel
