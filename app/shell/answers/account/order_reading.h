#pragma once
// The one reading of a typed order: every order card, and every test whether a request is an
// order, starts from `readAction`.
#include <QString>
#include <optional>

#include "shell/answers/account/account_ref.h"
#include "shell/core/action_kind.h"

namespace quandrel {

struct ActionRead final {
    ActionKind kind = ActionKind::transfer;
    std::optional<double> amount;  // a withdrawal's sum in currency units
    bool all = false;
    bool half = false;
    int count = 5;  // offers to open, 1 to 10
    bool lis = false;
    bool part = false;
    bool operator==(const ActionRead&) const = default;
    // "ActionRead(ActionKind.transfer, amount: null, all: true, count: 5, lis: false)".
    [[nodiscard]] QString text() const;
};

// The order the text gives, or none. Without accounts a target is known by its form only.
[[nodiscard]] std::optional<ActionRead> readAction(const QString& text,
                                                   const std::optional<AccountRefs>& accounts = std::nullopt);
// The normalised text every order pattern runs on.
[[nodiscard]] QString plainOrder(const QString& text);
// True when the normalised text asks about a transfer rather than ordering one.
[[nodiscard]] bool asksAboutTransfer(const QString& plain);
// True when the normalised text is about buying things rather than moving money.
[[nodiscard]] bool buysNotMoves(const QString& plain);
// True when the request moves money: a transfer, a withdrawal or a refused money order.
[[nodiscard]] bool movesMoney(const QString& text, const std::optional<AccountRefs>& accounts = std::nullopt);
// The first sum of the normalised text in currency units, kept when it is 0 or below 1 and
// negative when a minus sign stands before it ("-500"), so a card can refuse it; none when no sum.
[[nodiscard]] std::optional<double> orderSumIn(const QString& plain);
// The count of offers the normalised text names, or none.
[[nodiscard]] std::optional<int> _countIn(const QString& plain);

}  // namespace quandrel
