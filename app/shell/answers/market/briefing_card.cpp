/*
 * Sums up the day from fields the live store already holds, in one synchronous pass that leaves
 * the store unchanged. Sections whose figures are absent add no line, so the length of the card
 * follows from the data. The title is chosen once the lines are in, and the buttons depend on the
 * same trouble flag that adds the warning line.
 */
#include "shell/answers/market/briefing_card.h"

#include "l10n/briefing_texts.h"
#include "shell/answers/account/insight_readers.h"
#include "shell/answers/account/setup_note.h"
#include "shell/live/shell_live.h"
#include "utils/money_text.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

namespace bt = briefingTexts;

QString briefWord(const char* text) { return QString::fromUtf8(text); }

constexpr QRgb kBriefingAccent = 0xFF2EE6F0;
constexpr qsizetype kOfferLines = 2;

IntentStep briefingAsk(const char* label, const char* question) {
    IntentStep s;
    s.label = briefWord(label);
    s.ask = briefWord(question);
    return s;
}

GainLine bestDealLine(const BuyRecommendation& deal) {
    GainLine g;
    g.label = briefWord(bt::kBestDeal) + deal.marketHashName;
    if (deal.unitCostMinor) g.move = moneyText(*deal.unitCostMinor, deal.currency.value_or(u"RUB"_s));
    // A deal without a percentage counts as 0, which is not marked as falling.
    const double percent = deal.lisSkinsNetProfitPercent.value_or(0);
    g.change = ShellLive::pct(percent, 0, true);
    g.falling = percent < 0;
    return g;
}

}  // namespace

IntentAnswer briefingCard(const ShellLive& live) {
    IntentAnswer a;
    a.glyph = u"overview"_s;
    a.accent = kBriefingAccent;
    a.basis = AnswerBasis::figures;

    // The test is for presence, so a day with zero sales still gets its line; missing revenue is
    // shown as 0.
    if (live.daySold) {
        a.lines.append(DetailLine{briefWord(bt::kSoldLead) + QString::number(*live.daySold) + briefWord(bt::kSoldFor) +
                                      live.money(live.dayRevenueMinor.value_or(0), live.dayCurrency),
                                  live.dayProfitText()});
    }
    if (live.marketMinor) {
        a.lines.append(DetailLine{briefWord(bt::kOnMarket) + live.otherBalancesWords(),
                                  moneyText(*live.marketMinor, live.mainCurrency)});
    }
    const bool troubled = !live.issues.empty();
    if (troubled) {
        a.lines.append(DetailLine{briefWord(bt::kNeedsCare) + QString::number(live.issues.size()), std::nullopt});
    }
    if (std::optional<InlineViewLine> setup = setupBriefingLine(live)) a.lines.append(std::move(*setup));
    if (!live.deals.isEmpty()) a.lines.append(bestDealLine(live.deals.first()));
    a.lines.append(briefingInsightLines(live));
    for (qsizetype i = 0; i < live.offers.size() && i < kOfferLines; ++i) a.lines.append(live.offers.at(i).title);

    // Must stay below all the appends, since an empty list picks the listening title.
    a.title = briefWord(a.lines.isEmpty() ? bt::kListening : bt::kTitle);

    a.steps.append(briefingAsk(bt::kStepDeals, bt::kAskDeals));
    if (troubled) a.steps.append(briefingAsk(bt::kStepWrong, bt::kAskWrong));
    // Open issues take the place of the offers here, so the card carries at most one of these two
    // buttons.
    if (!troubled && !live.offers.isEmpty()) a.steps.append(briefingAsk(bt::kStepNext, bt::kAskNext));
    a.steps.append(briefingAsk(bt::kStepRising, bt::kAskRising));
    a.steps.append(briefingAsk(bt::kStepAbilities, bt::kAskAbilities));
    return a;
}

}  // namespace quandrel
