#include "screens/entry/pending/pending_progress.h"

#include <algorithm>

namespace quandrel {

PendingProgress PendingProgress::of(const std::vector<MarketAccount>& accounts, bool steamSetUp) {
    PendingProgress p;
    for (const MarketAccount& a : accounts) {
        if (a.isOwnedByMe()) p.owned.push_back(a);
    }
    const auto any = [&p](auto pred) { return std::any_of(p.owned.begin(), p.owned.end(), pred); };
    p.marketAccountIn = !p.owned.empty();
    p.payPasswordIn = any([](const MarketAccount& a) { return a.payPasswordUsable(); });
    const bool steamOnAccount = any([](const MarketAccount& a) { return a.steamReady(); });
    p.steamIn = steamOnAccount || steamSetUp;
    p.allIn = p.marketAccountIn && p.payPasswordIn;
    p.stepsDone = int(p.steamIn) + int(p.marketAccountIn) + int(p.payPasswordIn);
    return p;
}

bool isSteamSetUpStage(const QString& stage) {
    return stage == QLatin1String("guard_ready") || stage == QLatin1String("session_only") ||
           stage == QLatin1String("attached");
}

}  // namespace quandrel
