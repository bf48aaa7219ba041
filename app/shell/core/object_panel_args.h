#pragma once
// The typed records a line hands the panel of its kind: what an object is opened with.
#include <QString>
#include <optional>

#include "state/preset_slots.h"

namespace quandrel {

// The transfer the payment-password card prepared.
struct TransferPreset final {
    QString fromId;
    qint64 amountMinor = 0;
    QString toId;
    bool operator==(const TransferPreset&) const = default;
};

// "money": the balances, with the sum an answer asked to withdraw or a prepared transfer.
struct MoneyPanelArgs final {
    std::optional<WithdrawAmount> withdraw;
    std::optional<TransferPreset> transfer;
};

// "skins": the filter key and the search text.
struct SkinsPanelArgs final {
    QString filter = QStringLiteral("all");
    QString search;
};

// "sales": the period in days (0: all time).
struct SalesPanelArgs final {
    int days = 7;
};

// "selling-health": the tab it opens on ("strategies", "benchmark", "stale", "heatmap", "gaps").
struct SellingHealthPanelArgs final {
    QString tab = QStringLiteral("strategies");
};

// "business": the period in days and the focus id whose folds open at first ("biz-flow" …).
struct BusinessPanelArgs final {
    int days = 30;
    QString focus;
};

// One account's pieces ("steam-account", "account", "account-keys", "pay-password", "inventory",
// "account-log"): the account id and its label.
struct AccountPanelArgs final {
    QString accountId;
    QString label;
    bool operator==(const AccountPanelArgs&) const = default;
};

}  // namespace quandrel
