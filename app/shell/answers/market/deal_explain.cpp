/*
 * Explains a list of deals on one card: the formula and a note first, then one row for each deal
 * and two follow-up questions. dealRow gathers a deal's prices, chips and figures, and calls
 * copiesWhy when a number of copies is known. Optional figures that are absent are left off the
 * row instead of being shown as zero. The builder reads only its arguments, so the caller must
 * bring the rarities and the copies with the deals.
 */
#include "shell/answers/market/deal_explain.h"

#include <cmath>

#include "l10n/market_card_texts.h"
#include "models/take_text.h"
#include "shell/live/live_figures.h"
#include "theme/app_theme.h"
#include "theme/rarity_tones.h"
#include "utils/money_text.h"
#include "utils/skin_name.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

namespace mct = marketCardTexts;

QString explainText(const char* text) { return QString::fromUtf8(text); }

// A kind not listed here gets the general word, so a new kind still shows a chip.
QString kindWord(const QString& kind) {
    if (kind == u"arbitrage"_s) return explainText(mct::kKindArbitrage);
    if (kind == u"sweep"_s) return explainText(mct::kKindSweep);
    if (kind == u"cycle"_s) return explainText(mct::kKindCycle);
    if (kind == u"pump"_s) return explainText(mct::kKindPump);
    if (kind == u"flip"_s) return explainText(mct::kKindFlip);
    if (kind == u"swap"_s) return explainText(mct::kKindSwap);
    return explainText(mct::kKindOther);
}

// Goes from market name to rarity key, to rarity code, to tone. A miss at any step leaves the name
// without a colour of its own.
std::optional<QRgb> nameColourOf(const QString& marketName, const QMap<QString, QString>& rarities) {
    const auto key = SkinInfo::parse(marketName).rarityKey();
    if (!key) return std::nullopt;
    const auto code = rarities.constFind(*key);
    if (code == rarities.constEnd()) return std::nullopt;
    const auto rarity = SkinRarityX::fromCode(*code);
    if (!rarity) return std::nullopt;
    return rarityTone(*rarity);
}

QString paceChip(double perWeek) {
    // llround must not be given NaN or infinity, so those count as 0. Halves round away from zero:
    // 2.5 gives 3, and 0.4 gives 0. The plural form is picked from the rounded number, so it
    // agrees with the digits shown.
    const qint64 pace = std::isfinite(perWeek) ? std::llround(perWeek) : 0;
    return QString::number(pace) + u" "_s +
           LiveFigures::plural(pace, explainText(mct::kSaleOne), explainText(mct::kSaleFew), explainText(mct::kSaleMany)) +
           explainText(mct::kPerWeek);
}

// A known number of days comes first. Without it, a clear share of exactly 0 means no sale at our
// price, while an unknown or positive share only says that it takes longer.
QString sellingTime(const BuyVelocity& v) {
    if (v.sellDays) return explainText(mct::kSellsIn) + QString::number(*v.sellDays) + explainText(mct::kChipDays);
    if (v.clearShare && *v.clearShare == 0) return explainText(mct::kNotAtOurPrice);
    return explainText(mct::kSellsLonger);
}

DealRowLine dealRow(const BuyRecommendation& d, std::optional<int> copies, const QMap<QString, QString>& rarities) {
    const QString currency = d.currency.value_or(u"RUB"_s);
    DealRowLine row;
    row.name = d.marketHashName;
    row.nameColor = nameColourOf(d.marketHashName, rarities);
    if (d.unitCostMinor) row.buy = moneyText(*d.unitCostMinor, currency);
    if (d.expectedSaleMinor) row.sale = moneyText(*d.expectedSaleMinor, currency);
    // Without a percentage, both the profit and the falling mark keep their defaults.
    if (d.lisSkinsNetProfitPercent) {
        row.profit = LiveFigures::pct(*d.lisSkinsNetProfitPercent, 1);
        row.falling = *d.lisSkinsNetProfitPercent < 0;
    }
    if (d.bestKind) row.chips << kindWord(*d.bestKind);
    if (d.holdingDays) row.chips << explainText(mct::kChipCycle) + QString::number(*d.holdingDays) + explainText(mct::kChipDays);
    row.chips << paceChip(d.salesPerWeek);
    const QString about = explainText(mct::kAbout);
    if (d.bestScore) row.figures.append(qMakePair(explainText(mct::kFigureTwoWeeks), about + LiveFigures::pct(*d.bestScore, 1)));
    if (d.velocity && d.velocity->percentPerDay)
        row.figures.append(qMakePair(explainText(mct::kFigurePerDay), about + LiveFigures::pct(*d.velocity->percentPerDay, 2)));
    if (d.velocity) row.figures.append(qMakePair(explainText(mct::kFigureSale), sellingTime(*d.velocity)));
    // Only a fall is shown; a rise or no change adds nothing. The size is passed without its sign
    // and the minus is written in front, so −3.2 is formatted from 3.2.
    if (d.holdingChangePercent && *d.holdingChangePercent < 0)
        row.figures.append(qMakePair(explainText(mct::kFigureLockFall),
                            u"−"_s + LiveFigures::pct(std::abs(*d.holdingChangePercent), 1, false)));
    // A copy count of 0 is still a value, so it gets its figure and its reason.
    if (copies) {
        row.figures.append(qMakePair(explainText(mct::kFigureCopies), QString::number(*copies)));
        row.why = copiesWhy(d, *copies);
    }
    return row;
}

}  // namespace

IntentAnswer explainDeals(const QList<BuyRecommendation>& deals, const QString& heading, const QList<int>& copies,
                          const QMap<QString, QString>& rarities) {
    IntentAnswer a = figuresCard(u"guide"_s, tone::cyan, explainText(mct::kExplainTitle));
    a.lines << HeadingLine{heading};
    a.lines << FormulaLine{explainText(mct::kExplainFormulaLabel), explainText(mct::kExplainFormula), std::nullopt,
                           FigureKind::automatic};
    a.lines << NoteLine{explainText(mct::kExplainNote), NoteTone::info};
    a.lines << HeadingLine{explainText(deals.size() == 1 ? mct::kExplainOneDeal : mct::kExplainDeals)};
    for (qsizetype i = 0; i < deals.size(); ++i) {
        // copies is matched to deals by position. When it is shorter, the remaining rows show
        // neither a count nor a reason.
        const std::optional<int> taken = i < copies.size() ? std::optional<int>(copies[i]) : std::nullopt;
        a.lines << dealRow(deals[i], taken, rarities);
    }
    IntentStep arbitrage;
    arbitrage.label = explainText(mct::kStepWhatArbitrage);
    arbitrage.ask = explainText(mct::kAskWhatArbitrage);
    IntentStep fees;
    fees.label = explainText(mct::kStepFees);
    fees.ask = explainText(mct::kAskFees);
    a.steps = {arbitrage, fees};
    return a;
}

QString copiesWhy(const BuyRecommendation& deal, int copies) {
    const QString why = deal.suggestedWhy.value_or(QString());
    // With a velocity present, the demand and held reasons use their paced wording.
    const bool paced = deal.velocity.has_value();
    QString text;
    if (why == u"demand"_s) {
        text = explainText(paced ? mct::kWhyDemandPaced : mct::kWhyDemand);
    } else if (why == u"stock"_s) {
        text = explainText(mct::kWhyStock);
    } else if (why == u"caution"_s) {
        text = explainText(mct::kWhyCaution);
    } else if (why == u"held"_s) {
        if (!paced) {
            text = explainText(mct::kWhyHeld);
        } else {
            // The deal's own verdict line is preferred; the general paced text covers both a
            // missing verdict and one that yields no text.
            const auto verdict = deal.takeVerdict ? takeTextOf(deal) : std::nullopt;
            text = verdict ? verdict->line : explainText(mct::kWhyHeldPaced);
        }
    } else {
        text = explainText(mct::kWhyOther);
    }
    // Added only when fewer copies are taken than advised: with 5 advised and 2 taken, both
    // numbers are named. An equal or larger count adds nothing.
    if (deal.suggestedCopies && copies < *deal.suggestedCopies)
        text += explainText(mct::kWhyListAdvises) + QString::number(*deal.suggestedCopies) +
                explainText(mct::kWhyOnBudget) + QString::number(copies) + u"."_s;
    return text;
}

}  // namespace quandrel
