#pragma once
// How the deals of a list were chosen and counted.
#include <QString>
#include <QStringList>
#include <optional>

#include "shell/cards/intent_answer.h"
#include <QList>
#include <QMap>

#include "models/buy_recommendation.h"
namespace quandrel {

class ShellLive;

// copies: one per deal, in the same order; rarities: rarity key to rarity code.
[[nodiscard]] IntentAnswer explainDeals(const QList<BuyRecommendation>& deals, const QString& heading,
                                        const QList<int>& copies = {}, const QMap<QString, QString>& rarities = {});
[[nodiscard]] QString copiesWhy(const BuyRecommendation& deal, int copies);

}  // namespace quandrel
