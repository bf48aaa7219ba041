#pragma once
// The emergency sale of every unsold item on one account: a confirmation with the discount, the
// break-even choice and the account's name typed out, then a wait that cannot be closed until
// the server answers or fails.
#include <QCoro/QCoroTask>
#include <QObject>
#include <optional>

#include "models/balance_records.h"
#include "models/item_records.h"
#include "platform/app_context.h"

class QCheckBox;
class QLabel;
class QSlider;
class QWidget;

namespace quandrel {

class FundsDialogCard;
class TextField;

struct EmergencyChoice {
    bool allowUnder = false;
    double discount = 15.0;
};

class EmergencyConfirm final : public QObject {
    Q_OBJECT
public:
    explicit EmergencyConfirm(AccountBalance balance, QObject* parent = nullptr);
    [[nodiscard]] FundsDialogCard* card() const { return _card; }
    [[nodiscard]] EmergencyChoice choice() const { return _choice; }
    [[nodiscard]] bool confirmable() const;
    [[nodiscard]] QSlider* slider() const { return _slider; }
    [[nodiscard]] TextField* nameField() const { return _name; }

private:
    void render();
    AccountBalance _balance;
    EmergencyChoice _choice;
    FundsDialogCard* _card;
    QLabel* _discountLine;
    QSlider* _slider;
    QCheckBox* _allow;
    TextField* _name;
};

// The notice after an answer.
[[nodiscard]] QString emergencyNotice(const EmergencySellResult& result);

QCoro::Task<std::optional<EmergencyChoice>> askEmergencySale(AccountBalance balance, QWidget* over);
// The wait; none when it failed and was closed.
QCoro::Task<std::optional<EmergencySellResult>> runEmergencySale(AppContext context, AccountBalance balance,
                                                                 EmergencyChoice choice, QWidget* over);

}  // namespace quandrel
