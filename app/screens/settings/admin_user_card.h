#pragma once
// One customer on the users administration screen: status, fee standing, role in the
// developers' workspace, market accounts, the sales summary and the buttons of the actions.
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "models/admin_users.h"

namespace quandrel {

enum class AdminUserStatus { operatorUser, approved, waiting };

[[nodiscard]] AdminUserStatus adminUserStatus(const AdminUser& user);
[[nodiscard]] QRgb adminStatusColour(AdminUserStatus status);
// The account's line: label and currency, the pay password (not for operators), Steam, running
// and the fee stop, joined with " · ".
[[nodiscard]] QString adminAccountLine(const AdminAccount& account, bool forOperator);

// What the card's controls start; the screen runs them.
struct AdminUserCardActions {
    std::function<void()> approve;
    std::function<void()> revoke;
    std::function<void()> remove;
    std::function<void()> reset2fa;
    std::function<void(bool exempt)> setExempt;
    std::function<void(std::optional<QString> role)> setRole;
};

class AdminUserCard final : public QWidget {
    Q_OBJECT
public:
    AdminUserCard(const AdminUser& user, bool busy, AdminUserCardActions actions, QWidget* parent = nullptr);
    [[nodiscard]] const QString& userId() const { return _id; }

private:
    QString _id;
};

}  // namespace quandrel
