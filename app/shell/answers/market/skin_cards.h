#pragma once
// The price card of one skin and the card that puts it on the watch list.
#include <QString>
#include <QStringList>
#include <optional>

#include "models/skin_origin.h"
#include "shell/cards/intent_answer.h"

namespace quandrel {

class ShellLive;
struct SkinFacts;

[[nodiscard]] IntentAnswer skinCard(const SkinMatch& skin, ShellLive& live);
[[nodiscard]] IntentAnswer watchCard(const SkinMatch& skin, ShellLive& live, double thresholdPercent);
// The question that asks for the skin in one wear ("stattrak awp asiimov ft").
[[nodiscard]] QString askFor(const SkinMatch& skin, const QString& wear);

// The five wears in their order, by their market names ("Factory New").
[[nodiscard]] const QStringList& skinWearNames();
// The wears, in that order, the skin comes in where the shipped skin data gives its range; all
// five where it gives none.
[[nodiscard]] QStringList skinWearsIn(const SkinMatch& skin, const SkinOriginMap& origins);
// "FT" for "Field-Tested"; the name itself for one it does not know.
[[nodiscard]] QString wearCodeOf(const QString& wear);
// The skin's price question: in its wear when it has one, else by its full name.
[[nodiscard]] QString priceAskOf(const SkinMatch& skin);

// The price the market shows for the skin: the cheapest listing not ours when the board has
// one, else the deal's expected sale; with its currency.
struct SkinMarketPrice final {
    qint64 minor = 0;
    QString currency;
    bool rival = false;
};
[[nodiscard]] std::optional<SkinMarketPrice> marketPriceOf(const SkinFacts& facts);

// The finished card of one skin in one wear from what the store gathered about it.
[[nodiscard]] IntentAnswer skinFactsCard(const SkinMatch& skin, const SkinFacts& facts, const ShellLive& live);
// The finished card of a skin named without a wear, from the Lis-skins price of each wear.
// Only the wears given are offered.
[[nodiscard]] IntentAnswer skinWearsCard(const SkinMatch& skin,
                                         const QList<std::pair<QString, std::optional<qint64>>>& prices,
                                         const ShellLive& live, const QStringList& wears = skinWearNames());

}  // namespace quandrel
