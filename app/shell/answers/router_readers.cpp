/*
 * Gives neutral results whatever the input: withoutGreeting hands its text back unchanged, the
 * yes-or-no checks say false, skinWords gives a null QString and the optional readers give
 * nullopt.
 */
#include "shell/answers/router_readers.h"

namespace quandrel {

QString withoutGreeting(const QString& text) { return text; }
bool onlyDetail(const QString&) { return false; }
std::optional<QString> merged(const FollowUpMemory&, const QString&) { return std::nullopt; }
QString skinWords(const SkinMatch&) { return {}; }
std::optional<MarketAccount> accountNamed(const QString&, const ShellLive&) { return std::nullopt; }
std::optional<double> sumIn(const QString&) { return std::nullopt; }
bool stopsEverything(const QString&) { return false; }

}  // namespace quandrel
