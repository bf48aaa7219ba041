/*
 * Matches no text as a question about total money and gives a default-constructed card from both
 * builders.
 */
#include "shell/answers/total_money.h"

namespace quandrel {

bool asksTotalMoney(const QString&) { return false; }
bool isMoneyPartOnly(const QString&) { return false; }
IntentAnswer totalMoneyCard(ShellLive&) { return {}; }
IntentAnswer totalMoneyAnswer(const std::optional<Json>&, const ShellLive&, const QMap<QString, qint64>&) { return {}; }

}  // namespace quandrel
