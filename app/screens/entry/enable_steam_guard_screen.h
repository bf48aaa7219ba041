#pragma once
// The Steam session page of one account: in session-only mode it signs the account in to Steam
// and connects the session; otherwise it also adds a mobile authenticator through the bot.
// Its steps are not built yet: the page shows its title bar alone.
#include <QWidget>

#include "platform/app_context.h"

namespace quandrel {

class EnableSteamGuardScreen final : public QWidget {
    Q_OBJECT
public:
    EnableSteamGuardScreen(const AppContext& context, QString accountId, bool sessionOnly, QWidget* parent = nullptr);
    [[nodiscard]] const QString& accountId() const { return _accountId; }
    [[nodiscard]] bool sessionOnly() const { return _sessionOnly; }

private:
    AppContext _ctx;
    QString _accountId;
    bool _sessionOnly;
};

}  // namespace quandrel
