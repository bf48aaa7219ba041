/*
 * Turns a computed budget plan into the answer card with its title, lines and buttons.
 * budgetPlanCard copies its arguments into one constant shared CardInput, and cardOf draws the
 * card from that and a PlanProgress. Pressing the walk button runs walkPress, which opens pages
 * and calls cardOf again with the same input and new progress, so only the progress differs
 * between presses. The listings to open and those checked for the phantom note both come from
 * usedVenues and therefore agree. Amounts are whole minor units until they are formatted.
 */
#include "shell/answers/plans/budget_plan_card.h"

#include <algorithm>
#include <cmath>

#include "l10n/plan_card_texts.h"
#include "shell/answers/plans/plan_capital.h"
#include "shell/answers/plans/plan_copies.h"
#include "shell/answers/plans/plan_venues.h"
#include "shell/answers/plans/tradeit_notes.h"
#include "shell/answers/plans/walk_status.h"
#include "shell/cards/plan_runner.h"
#include "theme/rarity_tones.h"
#include "utils/money_text.h"
#include "utils/ru_plural.h"
#include "utils/server_hosts.h"
#include "utils/skin_name.h"

namespace quandrel {

namespace {

using namespace Qt::StringLiterals;
namespace pt = planCardTexts;

QString w(const char* text) { return QString::fromUtf8(text); }

QString money(qint64 minor, const QString& currency) { return moneyText(minor, currency); }
QString signedMoney(qint64 minor, const QString& currency) {
    return moneyText(minor, currency, MoneyStyle{.showSign = true});
}

// The buy-choice indexes a pick buys on: those with copies, else the first.
QList<int> usedVenues(const BudgetPick& pick) {
    // With no copies assigned to any venue, index 0 stands in, so a pick that has buys still gets
    // a page to open. A pick without buys gives an empty list.
    QList<int> used = splitVenues(pick.buys.size(), pick.takes()).used;
    if (used.isEmpty() && !pick.buys.isEmpty()) used = {0};
    return used;
}

// A pick's share of the budget above which the fold's share rule no longer holds for it.
constexpr double kFifthShare = 0.2;
// In a concentrated plan, a pick between a fifth and this share is put down to there being few
// deals.
constexpr double kTopUpShare = 0.35;

// A zero or negative budget gives a share of 0, which avoids the division and leaves every pick
// under the limits.
double shareOfBudget(qint64 outlay, qint64 budget) { return budget > 0 ? double(outlay) / double(budget) : 0.0; }
// An outlay of 250 from a budget of 1000 is a share of 0.25 and is written as 25 percent, without
// decimals.
QString budgetPercent(qint64 outlay, qint64 budget) {
    return percentText(shareOfBudget(outlay, budget) * 100.0, 0, false) + w(pt::kOfBudget);
}
// The pick's cheapest copy alone is dearer than a fifth: the planner takes it whole or not at all.
bool firstCopyOverFifth(const BudgetPick& pick, qint64 budget) {
    // Looks only at the first planned copy, so the planned list must keep its cheapest copy in
    // front. An empty list answers false.
    return !pick.planned.isEmpty() && shareOfBudget(pick.planned.first().outlayMinor, budget) > kFifthShare;
}

// The picks that took more than a fifth of the budget, each with why.
QStringList overFifthPicks(const BudgetPlan& plan) {
    QStringList out;
    for (const BudgetPick& pick : plan.picks) {
        const double share = shareOfBudget(pick.outlayMinor, plan.budget);
        // Exactly a fifth is still within the rule: 200 of 1000 is skipped, 201 is listed.
        if (share <= kFifthShare) continue;
        QString item = shortSkin(pick.row.marketHashName) + u" — "_s + budgetPercent(pick.outlayMinor, plan.budget);
        // With a budget of 1000, a single copy for 300 gets the one-copy reason. Three cheaper
        // copies for 300 in total get the few-deals reason if the plan is concentrated. At 400
        // they are past 35 percent and stand with the percentage alone.
        if (pick.copies == 1 && firstCopyOverFifth(pick, plan.budget)) item += w(pt::kOneCopyOver);
        else if (plan.concentrated && share <= kTopUpShare) item += w(pt::kFewDeals);
        out.append(item);
    }
    return out;
}

// The fold's share rule, worded for what the plan did: a pick past a fifth is named, not hidden
// behind a rule it breaks.
QString shareFoldLine(const QStringList& over) {
    // Both wordings share their head and tail; the exceptions are slotted in between.
    if (over.isEmpty()) return w(pt::kFoldShareHead) + w(pt::kFoldShareRest);
    return w(pt::kFoldShareHead) + w(pt::kFoldShareExcept) + over.join(u"; "_s) + w(pt::kFoldShareRest);
}

// The thirteen arguments of a card, kept so a press of the walk rebuilds the same card.
struct CardInput final {
    BudgetPlan plan;
    CopiesWhy copiesWhy;
    QString how;
    QList<AnswerLine> leadLines;
    DealQuery listQuery;
    QMap<QString, qint64> venueFunds;
    std::shared_ptr<PlanSession> session;
    QHash<QString, QString> rarities;
    std::optional<ReceiveOn> receiveOn;
    QSet<QString> saidVenues;
    QList<IntentStep> extraSteps;
    std::optional<QString> title;
    TradeitBatches batches;
};

// Declared ahead because the two functions need each other: cardOf makes the button that calls
// walkPress, and walkPress draws the next card.
IntentAnswer cardOf(const std::shared_ptr<const CardInput>& in, const PlanProgress& progress);

QCoro::Task<IntentAnswer> walkPress(std::shared_ptr<const CardInput> in, PlanProgress progress, bool hint,
                                    PlanRunner runner) {
    // The walk is copied before it is moved into walkOn, since the status below compares the
    // position before the press with the one after it.
    PageWalk from = progress.walk;
    PageRunner open = runner.openPages;
    const PageWalk walked = co_await walkOn(std::move(from), std::move(open));
    const QString status =
        walkStatus(progress.walk, walked, w(pt::kWalkAll) + QString::number(progress.walk.pages().size()), true);
    // The hint counts as shown once the pressed card carried it, and stays so for all later cards
    // of this walk.
    co_return cardOf(in, PlanProgress{walked, progress.hintShown || hint, status});
}

QString pickWhy(const BudgetPick& pick, std::optional<qint64> suggested, bool concentrated,
                std::optional<qint64> budget) {
    // There is something to explain only when fewer copies were taken than suggested. The empty
    // result tells pickNote to add nothing.
    if (!suggested || pick.copies >= *suggested) return {};
    const QString head = w(pt::kAdvises) + QString::number(*suggested);
    // Checked before the share limits: if every known copy was taken, supply was the limit and not
    // the budget.
    if (pick.allKnownTaken) {
        QString open;
        const QStringList unknowns = planUnknowns(pick.buys);
        if (!unknowns.isEmpty()) {
            QStringList upper;
            // Each unknown becomes a sentence of its own here, so its first letter is raised. The
            // empty check protects the access to that letter.
            for (QString u : unknowns) {
                if (!u.isEmpty()) u[0] = u[0].toUpper();
                upper.append(u);
            }
            open = u". "_s + upper.join(u". "_s);
        }
        return head + w(pt::kKnownOnlyA) + QString::number(tierPercent()) + w(pt::kKnownOnlyB) +
               QString::number(pick.copies) + w(pt::kKnownOnlyC) + w(pick.copies == 1 ? pt::kTakenOne : pt::kTakenAll) +
               open + u"."_s;
    }
    // The share cap cannot be the reason when the pick is already past it.
    if (budget && shareOfBudget(pick.outlayMinor, *budget) > (concentrated ? kTopUpShare : kFifthShare)) {
        // Example: a concentrated plan with a budget of 1000 and a pick for 400 is at 0.4, past
        // 0.35, so the text says what share is already taken. One copy adds the reason that it
        // could not be split.
        const bool oneCopy = pick.copies == 1 && firstCopyOverFifth(pick, *budget);
        return head + w(pt::kTaken) + QString::number(pick.copies) + w(pt::kAlready) +
               budgetPercent(pick.outlayMinor, *budget) + (oneCopy ? w(pt::kOneCopyOver) : QString());
    }
    // What remains is a pick at or below its limit, or a call without a budget. The limit named is
    // a third for a concentrated plan and a fifth otherwise.
    return head + w(pt::kTaken) + QString::number(pick.copies) + w(pt::kShareA) +
           w(concentrated ? pt::kShareThird : pt::kShareFifth) + w(pt::kShareB);
}

IntentStep arbitrageStep(const BudgetPlan& plan, const DealQuery& listQuery) {
    IntentStep step;
    step.open = u"buying"_s;
    // Without picks the caller's query is passed on whole. A fresh walk then has no pages and no
    // button, so this step takes the primary role.
    if (plan.picks.isEmpty()) {
        step.label = w(pt::kArbitrage);
        step.primary = true;
        step.deal = listQuery;
        return step;
    }
    step.label = w(pt::kArbitrageWithPicks);
    // Only the kind, price range, sort and venues carry over from the caller's query; all else
    // starts from the defaults. The names then narrow the list to the skins of this plan.
    DealQuery q;
    q.kind = listQuery.kind;
    q.minPrice = listQuery.minPrice;
    q.maxPrice = listQuery.maxPrice;
    q.sort = listQuery.sort;
    q.venues = listQuery.venues;
    q.count = 5;
    for (const BudgetPick& p : plan.picks) q.names.append(p.row.marketHashName);
    q.label = w(pt::kArbitrageLabelA) + QString::number(plan.picks.size()) + u")"_s;
    step.deal = q;
    return step;
}

QList<AnswerLine> foldLines(const QString& how, bool filledPastPace, const QStringList& overFifth, bool factsMissing) {
    const QString tier = QString::number(tierPercent());
    QList<AnswerLine> lines;
    QString kind = how;
    // The usual sentence on shares would contradict a pick past a fifth, so that phrase is swapped
    // for a softer one. If the phrase does not occur in the text, nothing changes.
    if (!overFifth.isEmpty()) kind.replace(w(pt::kHowShare), w(pt::kHowShareUsually));
    lines.append(kind);
    lines.append(limitMeaning());
    if (filledPastPace) {
        lines.append(w(pt::kFoldFilledA) + u"5"_s + w(pt::kFoldFilledB) + tier + w(pt::kFoldFilledC));
    }
    lines.append(shareFoldLine(overFifth));
    lines.append(w(pt::kFoldStep1));
    lines.append(w(pt::kFoldStep2A) + tier + w(pt::kFoldStep2B));
    lines.append(w(pt::kFoldStep3A) + sellableFrom() + w(pt::kFoldStep3B));
    lines.append(w(pt::kFoldFigures));
    if (factsMissing) lines.append(w(pt::kFoldNoFacts));
    lines.append(w(pt::kFoldTopUp));
    lines.append(w(pt::kFoldNoBuying));
    return lines;
}

IntentAnswer cardOf(const std::shared_ptr<const CardInput>& in, const PlanProgress& progress) {
    const BudgetPlan& plan = in->plan;
    const QString& cur = plan.currency;
    const int pages = int(progress.walk.pages().size());
    // Shown once, and only in the middle of a walk: with three pages it can appear when next() is
    // 1 or 2, not at 0 before the start nor at 3 after the end.
    const bool hint = !progress.hintShown && progress.walk.next() >= 1 && progress.walk.next() < pages;

    QList<AnswerLine> lines = in->leadLines;
    if (progress.status) lines.append(*progress.status);
    if (hint) lines.append(w(pt::kHintHead) + kOwnSiteHost + w(pt::kHintTail));

    const qint64 spent = plan.spentMinor();
    // A figure with nothing to count from says so rather than repeating the other one: «По факту»
    // needs a sale price, «Прогноз» the bot's own deals of the kind.
    qint64 saleProfit = 0;
    // Adds up only the picks that have a sale price, so that the percentage compares like with
    // like. If one pick of 1000 earns 100 and another of 1000 has no sale price, the result is 10
    // percent and not 5.
    qint64 countedSpend = 0;
    int counted = 0;
    int fromDeals = 0;
    for (const BudgetPick& pick : plan.picks) {
        // Counted before the skip below, because a forecast from past deals does not depend on a
        // sale price.
        if (scoreFromDeals(pick.row)) ++fromDeals;
        if (!pick.saleCounted()) continue;
        ++counted;
        saleProfit = planAdd(saleProfit, pick.saleProfitMinor());
        countedSpend = planAdd(countedSpend, pick.outlayMinor);
    }
    // True as soon as one pick lacks either figure; the fold then adds a line about it.
    const bool factsMissing = counted < plan.picks.size() || fromDeals < plan.picks.size();
    if (!plan.picks.isEmpty()) {
        PlanSummaryLine s;
        s.spend = money(spent, cur);
        s.profit = counted > 0 ? u"≈"_s + signedMoney(saleProfit, cur) : w(pt::kNoSalePrice);
        // The check on the spend keeps the percentage from dividing by zero.
        if (counted > 0 && countedSpend >= 1)
            s.profitPercent = percentText(double(saleProfit) / double(countedSpend) * 100.0, 1, true);
        // The limit is applied while the count is still 64 bits wide, since narrowing first could
        // wrap a huge value.
        s.copies = int(std::min<qint64>(plan.copies(), std::numeric_limits<int>::max()));
        const qint64 left = planAdd(plan.budget, -spent);
        // Shown from one minor unit up. A plan that uses the whole budget, or goes over it, has no
        // such figure.
        if (left >= 1) s.left = money(left, cur);
        // The text before the first colon serves as a short lead: "Fast: many sales" gives "Fast".
        // Without a colon the lead is left unset.
        const qsizetype colon = in->how.indexOf(u':');
        if (colon >= 0) s.lead = in->how.left(colon).trimmed();
        s.forecast = fromDeals > 0 ? u"≈"_s + signedMoney(plan.expectedMinor(), cur) : w(pt::kNoDealHistory);
        lines.append(s);
    }
    // Each of these helpers returns nothing when it has nothing to say, so the card gets no blank
    // lines.
    if (auto line = topUpLine(plan, in->venueFunds, in->saidVenues)) lines.append(*line);
    if (auto line = receiveOnLine(plan, in->receiveOn)) lines.append(*line);
    if (plan.why && !plan.why->isEmpty()) lines.append(*plan.why);
    if (plan.concentrated) {
        lines.append(NoteLine{w(plan.filledPastPace ? pt::kConcentratedFilled : pt::kConcentrated), NoteTone::warn});
    }

    // Gathers the listings of all picks so that one note after the loop covers them together
    // instead of one per pick.
    QList<DealBuy> usedBuys;
    for (const BudgetPick& pick : plan.picks) {
        const std::optional<QString> tradeit = tradeitRoundsNote(pick, in->batches);
        const std::optional<QString> why = in->copiesWhy ? in->copiesWhy(pick) : std::nullopt;
        const std::optional<QString> own = pickNote(pick, plan.concentrated, why, plan.budget);
        // Whichever note exists is used; when both do, the Tradeit rounds come first and the
        // pick's own remarks follow in the same line.
        std::optional<QString> note = tradeit ? tradeit : own;
        if (tradeit && own) note = *tradeit + u" "_s + *own;
        BuyLineTexts t;
        t.name = pick.row.marketHashName;
        t.nameColor = rarityColorOf(pick.row.marketHashName, in->rarities);
        t.copies = int(std::min<qint64>(pick.copies, std::numeric_limits<int>::max()));
        t.outlay = money(pick.outlayMinor, cur);
        const qint64 sale = pick.saleProfitMinor();
        // Without a sale price the total says so and the profit per copy is left unset.
        if (!pick.saleCounted()) {
            t.profitTotal = w(pt::kNoSalePrice);
        } else {
            // Guards the division. A profit of 100 over three copies is 33.33 before rounding, so
            // the figures per copy need not add up to the total.
            if (pick.copies > 0)
                t.profitEach = u"≈"_s + signedMoney(planRound(double(sale) / double(pick.copies)), cur);
            t.profitTotal = u"≈"_s + signedMoney(sale, cur);
        }
        t.forecast = scoreFromDeals(pick.row) ? u"≈"_s + signedMoney(pick.expectedMinor, cur) : w(pt::kNoDealHistory);
        // A pick without buys has no venue to show and gets no line; it still counts in the totals
        // above.
        if (!pick.buys.isEmpty()) lines.append(buyLineOf(pick.buys, pick.row.vanished, note, pick.takes(), t));
        for (int i : usedVenues(pick)) {
            if (i >= 0 && i < pick.buys.size()) usedBuys.append(pick.buys.at(i));
        }
    }
    if (auto phantom = phantomLine(usedBuys)) lines.append(NoteLine{*phantom, NoteTone::info});

    // With no picks the explanation is printed openly, as there are no purchases for a fold to
    // explain.
    if (plan.picks.isEmpty()) {
        lines.append(in->how);
    } else {
        lines.append(FoldLine{w(pt::kFoldTitle),
                              std::make_shared<const QList<AnswerLine>>(
                                  foldLines(in->how, plan.filledPastPace, overFifthPicks(plan), factsMissing))});
    }

    IntentAnswer a;
    a.glyph = u"buying"_s;
    a.accent = 0xFFF2E35C;
    // A title from the caller wins over both built ones.
    if (in->title) {
        a.title = *in->title;
    } else if (!plan.picks.isEmpty()) {
        const qint64 n = plan.copies();
        // The title gives the profit from sale prices if at least one pick has one, and otherwise
        // falls back to the forecast, with its own wording.
        a.title = w(pt::kTitleOn) + money(plan.budget, cur) + u": "_s + QString::number(n) + u" "_s +
                  ruPlural(n, w(pt::kCopyOne), w(pt::kCopyFew), w(pt::kCopyMany)) +
                  (counted > 0 ? w(pt::kTitleProfit) + signedMoney(saleProfit, cur)
                               : w(pt::kTitleForecast) + signedMoney(plan.expectedMinor(), cur));
    } else {
        a.title = w(pt::kTitleOn) + money(plan.budget, cur) + w(pt::kTitleNothing);
    }
    a.lines = lines;

    a.steps.append(arbitrageStep(plan, in->listQuery));
    // A single page needs no walk, so the button appears from two pages up.
    if (pages >= 2) {
        IntentStep walk;
        walk.label = walkLabel(progress.walk, w(pt::kWalkFirstA) + QString::number(pages) + u")"_s, w(pt::kWalkNext));
        walk.primary = true;
        walk.desktopOnly = true;
        // Everything is captured by value, because the press comes long after this function has
        // returned. The shared pointer keeps the input alive until then.
        walk.plan = [in, progress, hint](PlanRunner runner) { return walkPress(in, progress, hint, std::move(runner)); };
        a.steps.append(walk);
    }
    a.steps.append(in->extraSteps);
    a.topic = u"plan"_s;
    a.basis = AnswerBasis::figures;
    a.plan = in->session;
    return a;
}

}  // namespace

PlanProgress PlanProgress::start(const BudgetPlan& plan) {
    // One page per pick and venue, in plan order: a pick bought on two venues and another on one
    // give three pages.
    QList<ActionPage> pages;
    for (const BudgetPick& pick : plan.picks) {
        for (int i : usedVenues(pick)) {
            if (i < 0 || i >= pick.buys.size()) continue;
            const DealBuy& buy = pick.buys.at(i);
            // The venue comes first in the page title, which tells apart the pages of one skin. A
            // missing address is passed as an empty string.
            pages.append(ActionPage{buy.venueLabel + u": "_s + pick.row.marketHashName, buy.url.value_or(QString())});
        }
    }
    return PlanProgress{PageWalk::of(pages), false, std::nullopt};
}

IntentAnswer budgetPlanCard(const BudgetPlan& plan, const CopiesWhy& copiesWhy, const QString& how,
                            const QList<AnswerLine>& leadLines, const DealQuery& listQuery,
                            const QMap<QString, qint64>& venueFunds, const std::shared_ptr<PlanSession>& session,
                            const QHash<QString, QString>& rarities, const std::optional<ReceiveOn>& receiveOn,
                            const QSet<QString>& saidVenues, const QList<IntentStep>& extraSteps,
                            const std::optional<QString>& title, const TradeitBatches& batches,
                            const std::optional<PlanProgress>& progress) {
    // The references belong to the caller and may be gone when the button is pressed, so the card
    // works from its own copies.
    auto in = std::make_shared<const CardInput>(CardInput{plan, copiesWhy, how, leadLines, listQuery, venueFunds, session,
                                                          rarities, receiveOn, saidVenues, extraSteps, title, batches});
    // A call without progress begins a new walk; a call with it continues from that position.
    return cardOf(in, progress ? *progress : PlanProgress::start(plan));
}

std::optional<QString> pickNote(const BudgetPick& pick, bool concentrated, const std::optional<QString>& copiesWhyText,
                                std::optional<qint64> budgetMinor) {
    const std::optional<qint64> suggested = pick.row.suggestedCopies;
    QString why;
    // The caller's reason is used only if a suggestion exists, the pick falls short of it, and
    // known copies were left over. Otherwise pickWhy decides, which returns an empty text when the
    // suggestion was reached.
    if (!copiesWhyText || !suggested || pick.copies >= *suggested || pick.allKnownTaken) {
        why = pickWhy(pick, suggested, concentrated, budgetMinor);
    } else {
        // For a suggestion of 5 with 2 copies taken, the sentence gives both numbers and then the
        // caller's reason after a dash.
        why = w(pt::kAdvises) + QString::number(*suggested) + w(pt::kTaken) + QString::number(pick.copies) + u" — "_s +
              *copiesWhyText;
    }
    // Warnings come first, then the market remarks, then the reason for the number of copies.
    QStringList parts;
    if (pick.stretchNote) parts.append(w(pt::kWarn) + *pick.stretchNote);
    if (pick.paceNote) parts.append(w(pt::kWarn) + *pick.paceNote);
    if (auto pressed = pressedAgoNote(pick.row)) parts.append(*pressed);
    if (auto pace = paceOf(pick.row)) parts.append(*pace);
    if (!why.isEmpty()) parts.append(why);
    // Returns nothing instead of an empty text, because cardOf tests for presence when it joins
    // the notes.
    if (parts.isEmpty()) return std::nullopt;
    return parts.join(u". "_s);
}

bool onePastFifth(const BudgetPlan& plan) {
    return std::any_of(plan.picks.begin(), plan.picks.end(), [&plan](const BudgetPick& pick) {
        // Both halves are needed: the first copy may be over a fifth in a pick with more copies,
        // and such a pick is not a one-copy exception.
        return pick.copies == 1 && firstCopyOverFifth(pick, plan.budget);
    });
}

std::optional<QString> pressedAgoNote(const BuyRecommendation& row) {
    if (!row.pressedAgo) return std::nullopt;
    const std::optional<double> change = row.pressedAgo->changePercent;
    QString changePart;
    // A change that is missing, zero or not a finite number is left out, while the hours are still
    // reported.
    if (change && std::isfinite(*change) && *change != 0) {
        // The sign is written by hand and the number passed without it, so that a fall of 4.5 does
        // not get two minus signs.
        changePart = w(pt::kPressedChangeA) + (*change > 0 ? u"+"_s : u"−"_s) + decimalText(std::abs(*change), 1) +
                     w(pt::kPressedChangeB);
    }
    return w(pt::kPressedA) + QString::number(row.pressedAgo->hours) + w(pt::kPressedB) + changePart + w(pt::kPressedTail);
}

QStringList planUnknowns(const QList<DealBuy>& buys) {
    QStringList out;
    QStringList dearerLots;
    for (const DealBuy& buy : buys) {
        // A buy over its limit, or one without a limit, has no open question about further copies.
        if (buy.overLimit || !buy.limitMinor) continue;
        const QString on = w(pt::kOn) + buy.venueLabel;
        // A missing count of unpriced lots is treated as zero and leads into the first branch.
        const qint64 unpriced = buy.ladderUnpriced.value_or(0);
        if (unpriced < 1) {
            // Two separate gaps: a price ladder was read but its tier is not exact, or there is no
            // ladder and the copies at the first price fall short of the tier. With 2 copies at
            // that price and 5 in the tier, the second line is added.
            if (buy.tierMinor && buy.ladder && !buy.tierExact) {
                out.append(on + w(pt::kLotsUnread));
            } else if (buy.tierMinor && !buy.ladder && buy.copiesAtPrice < buy.tierCopies.value_or(0)) {
                out.append(on + w(pt::kDearerUnreadA) + priceText(buy.costMinor, buy.currency) + w(pt::kDearerUnreadB));
            }
        } else {
            // The text of the Tradeit reading is preferred where there is one; otherwise the
            // number of unpriced lots is given.
            const std::optional<QString> read = buy.tradeitRead ? buy.tradeitRead->text() : std::nullopt;
            if (read) out.append(on + u" "_s + *read);
            else out.append(on + w(pt::kGroupA) + QString::number(unpriced) + w(pt::kGroupB));
        }
        // Copies within the limit but outside the cheaper tier: a limit of 12 and a tier of 9
        // leave 3. "At least" is added when the limit count is not exact.
        if (buy.limitCopies && buy.tierCopies && *buy.tierCopies < *buy.limitCopies) {
            const qint64 extra = *buy.limitCopies - *buy.tierCopies;
            if (extra >= 1) {
                dearerLots.append(buy.venueLabel + u" "_s + (buy.limitExact ? QString() : w(pt::kAtLeast)) +
                              QString::number(extra) + w(pt::kUnits));
            }
        }
    }
    // Such lots from all venues are joined into one entry at the end, so the shared percentage is
    // named once.
    if (!dearerLots.isEmpty()) {
        out.append(w(pt::kBeyondTierA) + QString::number(tierPercent()) + u"%: "_s + dearerLots.join(u", "_s) +
                   w(pt::kBeyondTierB));
    }
    return out;
}

std::optional<QString> receiveOnLine(const BudgetPlan& plan, const std::optional<ReceiveOn>& receiveOn) {
    if (!receiveOn || plan.picks.isEmpty()) return std::nullopt;
    // No eligible account is worth a line of its own, unlike missing data above, which gives no
    // line.
    if (receiveOn->eligible == 0) return w(pt::kNoRoom);
    struct Group final {
        QString account;
        QString label;
        QString detail;
        QStringList venues;
    };
    QList<Group> groups;
    for (const VenueFunds& f : perVenueFunds(plan)) {
        std::optional<ReceiverPick> to;
        // An entry for this venue takes precedence over the general choice. A venue with neither
        // is skipped.
        if (receiveOn->byVenue.contains(f.id)) to = receiveOn->byVenue.value(f.id);
        else to = receiveOn->any;
        if (!to) continue;
        const QString venue = offerLabel(f.id);
        QStringList parts{w(to->maFile ? pt::kMaFile : pt::kNoMaFile), w(pt::kFreeSlots) + QString::number(to->free)};
        if (to->venueKey == false) parts.append(w(pt::kNoKey) + venue);
        const QString detail = parts.join(u", "_s);
        // Accounts are grouped together with their details. If one account lacks the key for a
        // single venue, that venue forms its own group, because the missing key is part of the
        // detail text.
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&](const Group& g) { return g.account == to->accountId && g.detail == detail; });
        // Venues with the same receiver and details share a group, and a label already in it is
        // not repeated.
        if (it == groups.end()) groups.append(Group{to->accountId, to->label, detail, {venue}});
        else if (!it->venues.contains(venue)) it->venues.append(venue);
    }
    if (groups.isEmpty()) return std::nullopt;
    // When one group covers everything, the venue names would add nothing and are left out.
    if (groups.size() == 1) {
        return w(pt::kBuyOnOneA) + groups.front().label + w(pt::kBuyOnOneB) + groups.front().detail + u"."_s;
    }
    QStringList each;
    for (const Group& g : groups) {
        each.append(g.venues.join(u", "_s) + u" — «"_s + g.label + u"» ("_s + g.detail + u")"_s);
    }
    return w(pt::kBuyOnMany) + each.join(u"; "_s) + u"."_s;
}

std::optional<QString> topUpLine(const BudgetPlan& plan, const QMap<QString, qint64>& venueFunds,
                                 const QSet<QString>& saidVenues) {
    const QList<VenueFunds> funds = perVenueFunds(plan);
    if (funds.isEmpty()) return std::nullopt;
    const QString& cur = plan.currency;
    // The number of minor units in one whole unit, used below to round balances down: 100 for
    // roubles and 1000 for the other currencies.
    const qint64 divisor = cur == u"RUB"_s ? 100 : 1000;
    const auto one = [&](const VenueFunds& f) -> QString {
        const QString need = money(f.minor, cur);
        const QString said = saidVenues.contains(f.id) ? w(pt::kSaid) : QString();
        // A venue missing from the map reads as zero and is handled like an empty balance.
        const qint64 balance = venueFunds.value(f.id, 0);
        if (balance > 0) {
            const bool shown = f.id == u"lis-skins"_s || f.id == u"avan"_s || f.id == u"waxpeer"_s;
            // For these venues the balance is scaled by the plan's cost over the shop's own
            // figure. In roubles, a cost of 12500 over 10000 gives 1.25, so a balance of 5050
            // becomes 6312.5, is cut to 6300 and leaves 6200 to add. The check on the shop figure
            // avoids dividing by zero.
            const double ratio = shown && f.shopMinor > 0 ? double(f.minor) / double(f.shopMinor) : 1.0;
            // Cut down to whole currency units.
            const double raw = double(balance) * ratio;
            // The cap comes before the cast, because converting a double beyond the range of
            // qint64 is undefined.
            const qint64 cut = (raw >= 9.0e18 ? qint64(9'000'000'000'000'000'000) : qint64(raw)) / divisor * divisor;
            // A balance under one whole unit is cut to zero and not mentioned: 99 minor units in
            // roubles leave the full need.
            if (cut < 1) return f.label + u" — "_s + need;
            // The balance covers the purchase, so the text says it is enough and does not show a
            // zero or negative sum.
            if (f.minor - cut < 1) {
                return f.label + w(pt::kEnoughA) + money(cut, cur) + said + w(pt::kEnoughB) + need + u")"_s;
            }
            return f.label + u" — "_s + money(f.minor - cut, cur) + u" ("_s + need + u" − "_s + money(cut, cur) +
                   w(pt::kOnBalance) + said + u")"_s;
        }
        // Reached only without a positive balance. These three venues state the need alone, the
        // others add a remark on the balance. The set is not the same as the one scaled above:
        // aim-market is in it and avan is not.
        if (f.id == u"lis-skins"_s || f.id == u"aim-market"_s || f.id == u"waxpeer"_s) return f.label + u" — "_s + need;
        return f.label + u" — "_s + need + w(pt::kUnseenA) + f.label + w(pt::kUnseenB);
    };
    QStringList parts;
    for (const VenueFunds& f : funds) parts.append(one(f));
    return w(pt::kTopUp) + parts.join(u", "_s) + u"."_s;
}

std::optional<QRgb> rarityColorOf(const QString& marketName, const QHash<QString, QString>& rarities) {
    // The lookup goes from market name to rarity key, to code, to known rarity, to tone. A miss at
    // any step returns nothing, so the name gets no rarity colour instead of a wrong one.
    const std::optional<QString> key = SkinInfo::parse(marketName).rarityKey();
    if (!key) return std::nullopt;
    const auto it = rarities.constFind(*key);
    if (it == rarities.constEnd()) return std::nullopt;
    const std::optional<SkinRarity> rarity = SkinRarityX::fromCode(*it);
    if (!rarity) return std::nullopt;
    return rarityTone(*rarity);
}

}  // namespace quandrel
