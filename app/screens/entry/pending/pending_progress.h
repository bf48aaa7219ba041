#pragma once
// How far the set-up has come while the approval is awaited: derived from the account list
// and the server's Steam set-up stage on every change.
#include <vector>

#include "models/market_account.h"

namespace quandrel {

struct PendingProgress {
    std::vector<MarketAccount> owned;  // the user's own accounts, in the holder's order
    bool marketAccountIn = false;
    bool payPasswordIn = false;  // saved and not refused; not yet verified counts
    bool steamIn = false;
    bool allIn = false;  // what the approval needs; Steam takes no part
    int stepsDone = 0;   // of steamIn, marketAccountIn and payPasswordIn
    static constexpr int kTotalSteps = 4;

    [[nodiscard]] static PendingProgress of(const std::vector<MarketAccount>& accounts, bool steamSetUp);
};

// True for the set-up stages that give the bot a Steam connection.
[[nodiscard]] bool isSteamSetUpStage(const QString& stage);

}  // namespace quandrel
