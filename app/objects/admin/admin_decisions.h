#pragma once
// What an operator decides about a customer from the opened detail (approve or revoke, reset
// the second factor, the fee exemption, the team role, delete), and the two folds above the
// customers: where the service fee goes and the quiet customers.
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <optional>

#include "models/admin_users.h"

class QWidget;

namespace quandrel {

class AdminObject;

// The detail's decisions for a customer who is no operator, locked while `busy`.
[[nodiscard]] QList<QWidget*> adminDecisionViews(AdminObject* object, const AdminUser& user, bool busy);
// The fee recipients fold; none when the configuration names no recipient.
[[nodiscard]] QWidget* adminFeeFold(AdminObject* object, const ServiceFeeConfig& config);
// The quiet customers fold; its panel is made anew for every load generation.
[[nodiscard]] QWidget* adminWinBackFold(AdminObject* object);

// The delete dialog: whether to force (the Steam Guard box ticked), or none when declined.
QCoro::Task<std::optional<bool>> askAdminDelete(QWidget* context, QString email);
// Asks, then deletes with the record's e-mail.
QCoro::Task<> adminDelete(AdminObject* object, AdminUser user);

}  // namespace quandrel
