/*
 * Returns nullopt for any text, which callers read as no comparison to serve.
 */
#include "shell/answers/skin_compare.h"

namespace quandrel {

std::optional<IntentAnswer> compareCard(const QString&, ShellLive&) { return std::nullopt; }

}  // namespace quandrel
