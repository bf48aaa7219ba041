#pragma once
// The Steam Guard tab of one account in its least form: for an account whose authenticator the
// bot holds, the way to the confirmations that wait on the phone; otherwise how Steam is connected.
#include <QWidget>
#include <optional>

#include "platform/app_context.h"

namespace quandrel {

class SteamGuardLeastTab final : public QWidget {
    Q_OBJECT
public:
    SteamGuardLeastTab(const AppContext& context, QString accountId, QWidget* parent = nullptr);

private:
    enum class Shown { noAccount, guard, sessionOnly, notConnected };
    void refresh();
    void openConfirmations();
    AppContext _ctx;
    QString _accountId;
    std::optional<Shown> _shown;
};

}  // namespace quandrel
