#pragma once
// The quiet-losses overview's cards and rows: earnings, the settlement hold, frozen money, one
// problem line, what the bot did, and one row each of the three lists that explain the losses.
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "models/decision_records.h"
#include "models/overview.h"

namespace quandrel {

// Opens a skin's history (the rows are taps on the skin).
using SkinTap = std::function<void(const QString& marketHashName)>;

[[nodiscard]] QWidget* overviewEarningCard(const Overview& overview);
[[nodiscard]] QWidget* overviewMoneyRow(const Overview& overview);
[[nodiscard]] QWidget* overviewFrozenCard(const Overview& overview);
// Icon, label, value at the right, an optional note under the label; warn turns icon and value yellow.
[[nodiscard]] QWidget* overviewProblemRow(const QString& icon, const QString& label, const QString& value,
                                          const std::optional<QString>& note, bool warn, const QString& key);
[[nodiscard]] QWidget* overviewBehaviourCard(const Overview& overview);
[[nodiscard]] QWidget* overviewPushedOutRow(const PushedOutSkin& skin, const QString& currency, const SkinTap& onTap);
[[nodiscard]] QWidget* overviewFailingRow(const SkinCompletion& skin, const QString& currency, const SkinTap& onTap);
[[nodiscard]] QWidget* overviewCrossMarketRow(const CrossMarketRow& row, const QString& currency, const SkinTap& onTap);
// The kit's section heading with no padding of its own.
[[nodiscard]] QWidget* overviewSectionTitle(const QString& title);

}  // namespace quandrel
