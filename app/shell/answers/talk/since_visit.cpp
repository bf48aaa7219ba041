// What happened while the user was away.
#include "shell/answers/talk/since_visit.h"

namespace quandrel {

QCoro::Task<std::optional<IntentAnswer>> visit(ShellLive*, std::optional<QString>) { co_return std::nullopt; }

}  // namespace quandrel
