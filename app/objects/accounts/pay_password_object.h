#pragma once
// One market account's payment password: its state as the server reports it (the server keeps
// it encrypted and proves it by sending 1 ₽ to the service's account and straight back), a form
// to set or replace it and, for the owner who is no operator, the test transfer asked again.
#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>
#include <optional>

#include "models/market_account.h"
#include "objects/framework/desk_object.h"
#include "platform/reading.h"

namespace quandrel {

// The short word for the account's payment password state.
[[nodiscard]] QString payState(const MarketAccount& account);

class PayPasswordObject final : public FramedPanel {
    Q_OBJECT
public:
    PayPasswordObject(QString accountId, QString label, QWidget* parent = nullptr);

    // Asks for the test transfer again; ignored while one is in flight.
    QCoro::Task<> check();

    [[nodiscard]] bool loaded() const { return _read.value().has_value(); }
    [[nodiscard]] bool checking() const { return _checking; }
    [[nodiscard]] const std::optional<QString>& checkText() const { return _checkText; }

Q_SIGNALS:
    void settled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void render();
    [[nodiscard]] bool wide() const;

    const QString _accountId;
    const QString _label;
    Reading<bool> _read{this};
    bool _checking = false;
    bool _wide = true;
    std::optional<QString> _checkText;
    QObject* _watchedWindow = nullptr;
};

}  // namespace quandrel
