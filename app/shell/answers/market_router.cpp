/*
 * Reports that no market rule fits, whatever the input.
 */
#include "shell/answers/market_router.h"

namespace quandrel {

std::optional<IntentAnswer> marketIntent(const QString&, const QString&, ShellLive&, const std::optional<SkinMatch>&) {
    return std::nullopt;
}

}  // namespace quandrel
