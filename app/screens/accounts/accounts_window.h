#pragma once
// The accounts window in its least form: the account rows (with their missed-sales lines) and,
// for one account, its inventory, items and logs, where the item dialogs open.
#include <QWidget>

#include <QCoro/QCoroTask>

#include "platform/app_context.h"

namespace quandrel {

class AccountRowsList;

class AccountsWindowScreen final : public QWidget {
    Q_OBJECT
public:
    explicit AccountsWindowScreen(const AppContext& context, QWidget* parent = nullptr);
    [[nodiscard]] AccountRowsList* rows() const { return _rows; }

private:
    QCoro::Task<> start();
    void openAccount(const QString& accountId);
    AppContext _ctx;
    AccountRowsList* _rows = nullptr;
};

class AccountDetailLeastScreen final : public QWidget {
    Q_OBJECT
public:
    AccountDetailLeastScreen(const AppContext& context, QString accountId, QWidget* parent = nullptr);

private:
    void rebuildInventory();
    AppContext _ctx;
    QString _accountId;
    QWidget* _inventory = nullptr;
};

}  // namespace quandrel
