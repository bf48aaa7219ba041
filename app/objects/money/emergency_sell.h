#pragma once
// The emergency sale of one account: every item not yet on sale listed at a chosen percentage
// below the cheapest competitor, after a danger confirmation with the account's label typed back.
#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>
#include <optional>

#include "models/balance_records.h"

namespace quandrel {

class EmergencySell final : public QWidget {
    Q_OBJECT
public:
    explicit EmergencySell(AccountBalance balance, QWidget* parent = nullptr);
    QCoro::Task<> go();
    void setDiscount(double percent);
    void setAllowUnderBreakEven(bool allow);
    [[nodiscard]] double discount() const { return _discount; }
    [[nodiscard]] bool allowUnderBreakEven() const { return _allow; }
    [[nodiscard]] bool busy() const { return _busy; }
    [[nodiscard]] std::optional<QString> result() const { return _result; }
    [[nodiscard]] QString confirmBody() const;

Q_SIGNALS:
    void settled();

private:
    void render();
    AccountBalance _balance;
    double _discount = 15;
    bool _allow = false;
    bool _busy = false;
    std::optional<QString> _result;
};

// The result text of a sale answer.
[[nodiscard]] QString emergencyResultText(qint64 succeeded, qint64 failed, qint64 underBreakEven);

}  // namespace quandrel
