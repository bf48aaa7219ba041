#pragma once
// What the buttons, the fee switch and the role chooser of a customer's card start, apart from
// the screen that runs them: the delete dialog, the words of the notices, and the server steps,
// each on the client current at the moment of the call.
#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

#include "models/admin_users.h"
#include "platform/app_context.h"

class QWidget;

namespace quandrel {

// What the delete dialog gave: yes or no, the typed e-mail (trimmed) and the force choice.
struct AdminDeleteAnswer {
    bool yes = false;
    QString typed;
    bool force = false;
};

// The deletion is full for an approved customer or one with a market account; otherwise only
// the registration goes.
[[nodiscard]] bool adminDeleteIsFull(const AdminUser& user);
// The delete dialog for a customer; closing it any other way than with its buttons counts as no.
QCoro::Task<AdminDeleteAnswer> askAdminUserDelete(AdminUser user, QWidget* over);
// The notice after a role change, with the server's provisioning words after a blank.
[[nodiscard]] QString adminRoleNotice(const QString& email, const std::optional<QString>& role,
                                      const std::optional<QString>& provisioning);

// The server steps.
QCoro::Task<> adminApproveStep(AppContext context, QString userId);
QCoro::Task<> adminRevokeStep(AppContext context, QString userId);
QCoro::Task<> adminReset2faStep(AppContext context, QString userId);
QCoro::Task<> adminExemptStep(AppContext context, QString userId, bool exempt);
QCoro::Task<std::optional<QString>> adminRoleStep(AppContext context, QString userId, std::optional<QString> role);
QCoro::Task<> adminDeleteStep(AppContext context, QString userId, std::optional<QString> confirmEmail, bool force);

}  // namespace quandrel
