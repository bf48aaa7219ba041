#pragma once
// What a case or collection holds, what it costs and how its price went.
#include <QString>
#include <QStringList>
#include <optional>

#include "shell/intent_answer.h"

namespace quandrel {

class ShellLive;

// texts: the forms of the ask the case finder tries, in order.
[[nodiscard]] IntentAnswer caseCard(const QStringList& texts, ShellLive& live);
[[nodiscard]] IntentAnswer casePriceCard(const QStringList& texts, ShellLive& live);
[[nodiscard]] IntentAnswer caseHistoryCard(const QStringList& texts, const QString& heard, ShellLive& live);

}  // namespace quandrel
