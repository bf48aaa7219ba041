#include "shell/answers/case_cards.h"

namespace quandrel {

IntentAnswer caseCard(const QStringList&, ShellLive&) { return {}; }
IntentAnswer casePriceCard(const QStringList&, ShellLive&) { return {}; }
IntentAnswer caseHistoryCard(const QStringList&, const QString&, ShellLive&) { return {}; }

}  // namespace quandrel
