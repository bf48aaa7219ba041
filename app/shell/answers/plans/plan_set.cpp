#include "shell/answers/plans/plan_set.h"

namespace quandrel {

std::optional<SetAsk> setAskOf(const QString&) { return std::nullopt; }
QStringList setWeaponMentions(const QString&) { return {}; }

}  // namespace quandrel
