/*
 * Reads trade-up suggestions from JSON and supplies the dollar text and the identifying key for
 * them. CraftRecommendations reads the candidates, and each candidate reads its own possible
 * outputs. Some keys are read only to check them and their values are dropped.
 */
#include "models/craft_records.h"

namespace quandrel {

CraftPossibleOutput CraftPossibleOutput::fromJson(const Json& o) {
    CraftPossibleOutput p;
    p.marketHashName = jr::reqString(o, "marketHashName");
    p.probability = jr::reqNumber(o, "probability");
    // An output without a price stays empty; 0 would pass for a worthless skin.
    p.priceUsd = jr::optNumber(o, "priceUsd");
    (void)jr::reqNumber(o, "outputFloat");
    (void)jr::reqString(o, "wearName");
    return p;
}

CraftCandidate CraftCandidate::fromJson(const Json& o) {
    CraftCandidate c;
    c.marketHashName = jr::reqString(o, "marketHashName");
    c.collectionName = jr::reqString(o, "collectionName");
    c.inputRarityName = jr::reqString(o, "inputRarityName");
    c.outputRarityName = jr::reqString(o, "outputRarityName");
    c.accountId = jr::reqString(o, "accountId");
    c.accountLabel = jr::reqString(o, "accountLabel");
    c.ownedCopies = jr::reqInt(o, "ownedCopies");
    c.costUsd = jr::optNumber(o, "costUsd");
    c.possibleOutputs = jr::reqListOf<CraftPossibleOutput>(o, "possibleOutputs");
    c.pricedOutputProbability = jr::reqNumber(o, "pricedOutputProbability");
    c.expectedRevenueUsd = jr::optNumber(o, "expectedRevenueUsd");
    c.expectedNetRevenueUsd = jr::optNumber(o, "expectedNetRevenueUsd");
    c.inputsNetValueUsd = jr::optNumber(o, "inputsNetValueUsd");
    c.expectedMarginUsd = jr::optNumber(o, "expectedMarginUsd");
    c.costBasisUsd = jr::optNumber(o, "costBasisUsd");
    c.profitUsd = jr::optNumber(o, "profitUsd");
    // The results are discarded on purpose: the call still rejects an answer in which one of these
    // keys is missing.
    for (const char* key : {"weaponName", "patternName", "wearName"}) (void)jr::reqString(o, key);
    (void)jr::reqNumber(o, "avgInputFloat");
    (void)jr::optNumber(o, "inputUnitPriceUsd");
    (void)jr::optNumber(o, "purchasePriceUsd");
    return c;
}

CraftRecommendations CraftRecommendations::fromJson(const Json& o) {
    CraftRecommendations r;
    r.datasetLoaded = jr::reqBool(o, "datasetLoaded");
    r.candidates = jr::reqListOf<CraftCandidate>(o, "candidates");
    // Only the label of each failed account is kept, and it is required.
    for (const Json& e : jr::reqObjectList(o, "failedAccounts")) r.failedAccounts << jr::reqString(e, "label");
    (void)jr::reqInt(o, "datasetSkinCount");
    return r;
}

QString craftDollarText(double amount) {
    QString digits = QString::number(amount, 'f', 2);
    // Checked after rounding, because -0.004 is below zero yet prints as "-0.00".
    if (digits == QLatin1String("-0.00")) digits = QStringLiteral("0.00");
    return QStringLiteral("$") + digits;
}

QString craftCandidateKey(const CraftCandidate& c) {
    // One skin can appear under several accounts or collections, so all three parts are needed.
    // Market names often contain "|" themselves, so compare the key whole and do not split it.
    return c.accountId + QLatin1Char('|') + c.marketHashName + QLatin1Char('|') + c.collectionName;
}

}  // namespace quandrel
