#pragma once
// Trade-up contracts the user could assemble from copies already on one account (GET
// "/items/craft-recommendations"). Every key is strict; amounts are US dollars as reals.
#include <QString>
#include <QStringList>
#include <optional>
#include <tuple>
#include <vector>

#include "utils/hash_fields.h"
#include "utils/json.h"

namespace quandrel {

struct CraftPossibleOutput {
    QString marketHashName;
    double probability = 0;
    std::optional<double> priceUsd;
    [[nodiscard]] static CraftPossibleOutput fromJson(const Json& object);
    [[nodiscard]] auto hashed() const { return std::tie(marketHashName, probability, priceUsd); }
};

struct CraftCandidate {
    QString marketHashName;
    QString collectionName;
    QString inputRarityName;
    QString outputRarityName;
    QString accountId;
    QString accountLabel;
    qint64 ownedCopies = 0;
    std::optional<double> costUsd;
    std::vector<CraftPossibleOutput> possibleOutputs;
    double pricedOutputProbability = 0;
    std::optional<double> expectedRevenueUsd;
    std::optional<double> expectedNetRevenueUsd;  // after 5% on the sale and 5% to withdraw
    std::optional<double> inputsNetValueUsd;
    std::optional<double> expectedMarginUsd;
    std::optional<double> costBasisUsd;
    std::optional<double> profitUsd;
    [[nodiscard]] static CraftCandidate fromJson(const Json& object);
    [[nodiscard]] auto hashed() const {
        return std::tie(marketHashName, collectionName, inputRarityName, outputRarityName, accountId, accountLabel,
                        ownedCopies, costUsd, possibleOutputs, pricedOutputProbability, expectedRevenueUsd,
                        expectedNetRevenueUsd, inputsNetValueUsd, expectedMarginUsd, costBasisUsd, profitUsd);
    }
};

struct CraftRecommendations {
    bool datasetLoaded = false;  // false while the server still loads its trade-up data
    std::vector<CraftCandidate> candidates;
    QStringList failedAccounts;  // labels of the accounts whose inventory was not read
    [[nodiscard]] static CraftRecommendations fromJson(const Json& object);
};

// "$" and the amount with two decimals and a point, no grouping; a negative amount keeps its
// minus after the dollar ($-3.20); one that rounds to nothing carries no sign.
[[nodiscard]] QString craftDollarText(double amount);
// Which candidate a preparation belongs to: the account, the skin and the collection.
[[nodiscard]] QString craftCandidateKey(const CraftCandidate& candidate);

}  // namespace quandrel
