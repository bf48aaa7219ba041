/*
 * Builds the card shown for one step of a plan session. planStateCard is the centre: it awaits
 * optional facts such as rarities, balances and what could be bought now, turns them into notes
 * and buttons in CardPieces, and planCardOf joins these with the step's own buttons and the title.
 * A read made through planReadWithin that is slow or fails costs its detail, not the card. Budget
 * plans and set plans share this path, told apart by frame.setAsk. withMarketNote works on a
 * finished card and wraps its callbacks, so the cards they bring carry the same note.
 */
#include "shell/answers/plans/plan_step_card.h"

#include <QDateTime>
#include <cmath>

#include "l10n/plan_card_texts.h"
#include "l10n/plan_edit_texts.h"
#include "l10n/plan_step_texts.h"
#include "platform/async_utils.h"
#include "shell/answers/market/deal_explain.h"
#include "shell/answers/plans/budget_plan_card.h"
#include "shell/answers/plans/plan_build.h"
#include "shell/answers/plans/plan_cache.h"
#include "shell/answers/plans/plan_capital.h"
#include "shell/answers/plans/plan_set.h"
#include "shell/answers/plans/plan_style_edits.h"
#include "shell/answers/plans/set_texts.h"
#include "shell/answers/plans/tradeit_notes.h"
#include "shell/cards/plan_session.h"
#include "shell/live/shell_live.h"
#include "shell/words/venue_funds_said.h"
#include "shell/words/venue_wish.h"
#include "utils/money_text.h"
#include "utils/server_hosts.h"

namespace quandrel {

namespace {

using namespace Qt::StringLiterals;
namespace st = planSessionTexts;
namespace pst = planStepTexts;
namespace pet = planEditTexts;

QString cardText(const char* text) { return QString::fromUtf8(text); }

QString cardRoubles(qint64 minor) { return moneyText(minor, u"RUB"_s); }

// The reads a plan card can go without: after this long the card is shown without their line.
constexpr std::chrono::milliseconds kPlanReadLimit{4000};

// The task and the box are parameters by value, so the coroutine keeps both alive itself while it
// is suspended, whatever happens to its caller.
template <class T>
QCoro::Task<> planReadInto(QCoro::Task<T> task, std::shared_ptr<std::optional<T>> box) {
    *box = co_await std::move(task);
}

// The read's value when it ends in time and without failure; none otherwise.
template <class T>
QCoro::Task<std::optional<T>> planReadWithin(QCoro::Task<T> task) {
    // The box is shared between this coroutine and the filling one: if the limit passes first, a
    // read that still finishes later writes into a box that exists, and its result is dropped. A
    // read that throws gives none as well, so callers handle one kind of absence.
    auto box = std::make_shared<std::optional<T>>();
    QCoro::Task<> filling = planReadInto<T>(std::move(task), box);
    bool inTime = false;
    try {
        inTime = co_await waitAtMost(std::move(filling), kPlanReadLimit);
    } catch (...) {
        co_return std::nullopt;
    }
    if (!inTime) co_return std::nullopt;
    std::optional<T> got = *box;
    co_return got;
}

// Picks the Russian plural by the last two digits: 1 and 21 take kDayOne, 3 and 22 take kDayFew,
// and 5, 11 and 12 take kDayMany. The m100 tests are what keeps 11 to 14 out of the first two.
QString dayWord(qint64 n) {
    const qint64 m10 = n % 10;
    const qint64 m100 = n % 100;
    if (m10 == 1 && m100 != 11) return cardText(pst::kDayOne);
    if (m10 >= 2 && m10 <= 4 && (m100 < 12 || m100 > 14)) return cardText(pst::kDayFew);
    return cardText(pst::kDayMany);
}

// Cuts the phrase at its first space and keeps the rest, because the title writes the number
// itself.
QString copiesWord(qint64 n) { return countPhrase(n).section(u' ', 1); }

QList<MarketAccount> accountsOf(const ShellLive& live) {
    return QList<MarketAccount>(live.accounts.begin(), live.accounts.end());
}

// The result per 1 000 whole units spent, itself in whole units: the ratio is of two sums in
// minor units, so it is scaled back to minor units before it is shown.
QString perThousand(qint64 expected, qint64 spent, const QString& currency) {
    // With nothing spent there is no ratio, and the division below would be by zero.
    if (spent < 1) return {};
    // With 100 minor units to a whole one, 5 000 expected on 200 000 spent gives 25, which goes to
    // moneyText as 2 500.
    const double whole = std::round(double(expected) * 1000.0 / double(spent));
    return u" ("_s + moneyText(planRound(whole * double(minorUnitDivisor(currency))), currency, MoneyStyle{false, true}) +
           cardText(pst::kPerThousand);
}

// Both the paced and the full sums of what the rows allow now.
QCoro::Task<std::pair<qint64, qint64>> canNowOf(PlanFrame frame, std::shared_ptr<PlanCache> cache) {
    const QList<BuyRecommendation> rows = co_await cache->rows(frame.listQuery(), false, frame.rowsLimit());
    const qint64 now = canNowMinor(frame, rows, *cache, false);
    // The pair holds the full sum first and the paced sum second. max keeps the full one from
    // falling below the paced one, so the line built from them cannot contradict itself.
    const qint64 all = std::max(now, canNowMinor(frame, rows, *cache, true));
    co_return std::pair<qint64, qint64>{all, now};
}

// What planStateCard collects for planCardOf. said holds the venues whose entry in venueFunds came
// from the user's words and not from an account; shown is a copy of the plan, so its reason can be
// taken off without touching the shared state.
struct CardPieces final {
    QList<AnswerLine> notes;
    QList<IntentStep> buttons;
    std::optional<QString> title;
    QHash<QString, QString> rarities;
    QMap<QString, qint64> venueFunds;
    QSet<QString> said;
    BudgetPlan shown;
};

IntentAnswer planCardOf(const std::shared_ptr<PlanSession>& session, const PlanState& state, const CardPieces& pieces) {
    const BudgetPlan& plan = pieces.shown;
    const PlanFrame& frame = state.frame;
    const bool budgetPlan = !frame.setAsk;
    const bool edited = session && session->parent;
    const QString how = budgetPlan ? frame.how() : setHow(*frame.setAsk);

    // A set plan takes its title from setTitle whatever pieces holds. For a budget plan the title
    // about unspent money comes first, then the sum-and-profit title of an edited plan with picks;
    // otherwise no title is passed on.
    std::optional<QString> title = pieces.title;
    if (!budgetPlan) {
        title = setTitle(*frame.setAsk, plan);
    } else if (!title && edited && !plan.picks.isEmpty()) {
        const qint64 copies = plan.copies();
        title = cardText(pst::kPlanOn) + cardRoubles(plan.budget) + u": "_s + QString::number(copies) + u' ' +
                copiesWord(copies) + cardText(pst::kProfit) +
                moneyText(plan.saleProfitMinor(), plan.currency, MoneyStyle{false, true});
    }

    QList<IntentStep> steps = state.steps;
    if (!plan.picks.isEmpty()) {
        QList<BuyRecommendation> rows;
        QList<int> copies;
        for (const BudgetPick& p : plan.picks) {
            rows.append(p.row);
            // rows and copies run in step, one entry per pick. A count too large for int is held
            // at the int maximum instead of wrapping.
            copies.append(int(std::min<qint64>(p.copies, std::numeric_limits<int>::max())));
        }
        QMap<QString, QString> table;
        for (auto it = pieces.rarities.begin(); it != pieces.rarities.end(); ++it) table.insert(it.key(), it.value());
        IntentStep explain;
        explain.label = cardText(st::kHowCounted);
        explain.answer = std::make_shared<const IntentAnswer>(explainDeals(rows, how.section(u':', 0, 0), copies, table));
        steps.append(explain);
    }
    // Undo leads back to the parent, so a first plan does not get the button.
    if (edited) steps.append(askStep(cardText(pst::kUndoLabel), cardText(pst::kUndoAsk)));
    steps += pieces.buttons;
    // Other styles are offered on a first budget plan only, without the style it already has. The
    // budget goes into the request in whole units: 2 000 000 minor becomes 20000.
    if (budgetPlan && !edited) {
        const QString whole = QString::number(std::llround(double(frame.budget) / 100.0));
        if (frame.style != u"cheap"_s) steps.append(askStep(cardText(st::kCheap), cardText(st::kCheapAsk) + whole));
        if (frame.style != u"popular"_s) steps.append(askStep(cardText(st::kPopular), cardText(st::kPopularAsk) + whole));
        if (frame.style != u"best"_s) steps.append(askStep(cardText(st::kBest), cardText(st::kBestAsk) + whole));
    }

    // The callback owns a copy of the frame, since frame here is a reference into state and the
    // callback must not depend on how long state lives.
    const PlanFrame keptFrame = frame;
    const CopiesWhy why = [keptFrame](const BudgetPick& pick) { return planCopiesWhy(keptFrame, pick); };
    std::optional<ReceiveOn> receiveOn;
    TradeitBatches batches;
    if (session && session->cache) {
        if (ShellLive* live = session->cache->live()) {
            receiveOn = live->receiveOn;
            batches = live->tradeitBatches;
        }
    }
    return budgetPlanCard(plan, why, how, pieces.notes, frame.listQuery(), pieces.venueFunds, session, pieces.rarities,
                          receiveOn, pieces.said, steps, title, batches);
}

// Ends in a space and is empty without venues, so it can stand straight before the rest of a
// title; planStateCard also uses the emptiness to choose between the two heads.
QString venueWordsOf(const PlanFrame& frame) {
    if (frame.venues.isEmpty()) return {};
    QStringList labels;
    for (const QString& v : frame.venues) labels.append(wishVenueLabel(v));
    return cardText(pst::kOnUpper) + labels.join(cardText(pst::kAnd)) + u' ';
}

// inner is taken by value because it then lives in the coroutine frame: the callback stays alive
// over the await even if the card that held it is gone.
QCoro::Task<IntentAnswer> laterWithMarketNote(std::function<QCoro::Task<IntentAnswer>()> inner) {
    IntentAnswer done = co_await inner();
    co_return withMarketNote(std::move(done));
}

QCoro::Task<std::optional<IntentAnswer>> againWithMarketNote(AgainCallback inner) {
    std::optional<IntentAnswer> next = co_await inner();
    if (!next) co_return std::nullopt;
    co_return withMarketNote(std::move(*next));
}

}  // namespace

// Explains a pick's number of copies by the first rule that fits: a mix part of the pick's kind
// with a count of its own, then the cap on copies when the pick sits exactly on it. With a cap of
// 5, a pick of 5 gets the line and a pick of 3 gets none. The cap is not named while copiesEach is
// set.
std::optional<QString> planCopiesWhy(const PlanFrame& frame, const BudgetPick& pick) {
    if (frame.mix) {
        for (const PlanPart& part : frame.mix->parts) {
            if ((part.countFrom || part.countTo) && nameIsKind(pick.row.marketHashName, part.kind)) {
                return cardText(st::kNamedA) + partCountWords(part) + cardText(st::kNamedB);
            }
        }
    }
    if (frame.copiesMax && !frame.copiesEach && pick.copies == *frame.copiesMax) {
        const QString count = *frame.copiesMax == 1 ? cardText(st::kCapOne) : QString::number(*frame.copiesMax) + cardText(st::kCapMany);
        return cardText(st::kCapOneA) + count + cardText(st::kCapOneB);
    }
    return std::nullopt;
}

// Gives none where there is nothing to compare: either plan without picks, two currencies, or the
// same expected result on the same spend. Equal results on different spends still give the line,
// with the same-result ending. Otherwise the ending shows a positive difference: the bot's 5 000
// against the plan's 4 000 reads as 1 000 less.
std::optional<QString> planVsBotLine(const BudgetPlan& bot, const BudgetPlan& plan) {
    if (bot.picks.isEmpty() || plan.picks.isEmpty() || bot.currency != plan.currency) return std::nullopt;
    const qint64 be = bot.expectedMinor();
    const qint64 pe = plan.expectedMinor();
    const qint64 bs = bot.spentMinor();
    const qint64 ps = plan.spentMinor();
    if (be == pe && bs == ps) return std::nullopt;
    const QString& cur = plan.currency;
    QString line = cardText(pst::kBotPlan) + moneyText(be, cur, MoneyStyle{false, true}) + cardText(pst::kTwoWeeksOn) +
                   moneyText(bs, cur) + perThousand(be, bs, cur) + cardText(pst::kYours) +
                   moneyText(pe, cur, MoneyStyle{false, true}) + cardText(pst::kOn) + moneyText(ps, cur) +
                   perThousand(pe, ps, cur) + u" — "_s;
    if (pe == be) line += cardText(pst::kSameExpected);
    else if (pe < be) line += cardText(pst::kByA) + moneyText(be - pe, cur) + cardText(pst::kLessExpected);
    else line += cardText(pst::kByA) + moneyText(pe - be, cur) + cardText(pst::kMoreExpected);
    return line + u"."_s;
}

QCoro::Task<IntentAnswer> planStateCard(std::shared_ptr<PlanSession> session, std::shared_ptr<const PlanState> state,
                                        QList<IntentStep> extra, std::optional<QString> lead) {
    // These references point into state, which the coroutine holds by value; that keeps them valid
    // across each co_await below. session has to be set, as its parent is read without a check.
    const BudgetPlan& plan = state->plan;
    const PlanFrame& frame = state->frame;
    const QString& cur = plan.currency;
    const bool picks = !plan.picks.isEmpty();
    const bool budgetPlan = !frame.setAsk;
    const bool edited = session->parent != nullptr;
    std::shared_ptr<PlanCache> cache = session->cache;

    CardPieces pieces;
    pieces.shown = plan;
    if (picks && cache) pieces.rarities = co_await cache->rarities();

    std::optional<QString> comparison;
    if (edited && budgetPlan) {
        try {
            std::shared_ptr<PlanSession> root = rootOf(session);
            const std::shared_ptr<const PlanState> bot = co_await sessionState(std::move(root));
            comparison = planVsBotLine(bot->plan, plan);
        } catch (...) {
            // No comparison then.
        }
    }

    std::optional<QString> capital;
    bool freeShort = false;
    // A QPointer turns null when its object is destroyed, which can happen while this coroutine is
    // suspended. That is why live is tested again after an await before it is used.
    QPointer<ShellLive> live = cache ? cache->live() : nullptr;
    if (picks && live) {
        // The capital line sets the market balance against the spend, so it needs that balance in
        // the plan's currency. A calendar that does not come in time leaves days empty, and
        // planCapitalLine is still asked.
        if (budgetPlan && live->marketMinor && live->mainCurrency == cur) {
            QList<SettlementDay> days;
            QCoro::Task<SettlementCalendar> asked = live->settlementCalendar();
            const std::optional<SettlementCalendar> calendar = co_await planReadWithin(std::move(asked));
            if (calendar) days = calendar->days;
            if (live) {
                capital = planCapitalLine(cur, days, live->marketMinor, live->holdMinor.value_or(0),
                                          QDateTime::currentDateTimeUtc(), plan.spentMinor());
                // Decides the tone of the capital line: a market balance below the plan's spend
                // makes it a warning.
                freeShort = live->marketMinor.value_or(0) < plan.spentMinor();
            }
        }
        QMap<QString, double> rates;
        // Rates are read only when fundsNeedRates calls for them; if they do not come in time,
        // fundsOnVenues works from an empty table.
        if (live && fundsNeedRates(plan, accountsOf(*live))) {
            QCoro::Task<QMap<QString, double>> asked = live->venueRates();
            const std::optional<QMap<QString, double>> read = co_await planReadWithin(std::move(asked));
            if (read) rates = *read;
        }
        if (live) pieces.venueFunds = fundsOnVenues(plan, accountsOf(*live), rates);
    }
    // Sums the user named fill the gaps left by account balances, for rouble plans only.
    // Remembered ones go first, then those in this request, and a venue that already has a
    // positive sum keeps it: 50 000 from an account stays, whatever was said. The byKey venues
    // take no remembered sum, yet one named in the request still counts for them.
    if (picks && cur == u"RUB"_s) {
        static const QSet<QString> byKey = {u"lis-skins"_s, u"aim-market"_s, u"waxpeer"_s};
        const QMap<QString, qint64> remembered = SaidFundsMemory::fresh();
        for (auto it = remembered.begin(); it != remembered.end(); ++it) {
            if (byKey.contains(it.key()) || pieces.venueFunds.value(it.key(), 0) > 0) continue;
            pieces.venueFunds[it.key()] = it.value();
            pieces.said.insert(it.key());
        }
        if (asksToBuyWith(frame.request)) {
            if (const std::optional<PlanFunds> funds = readPlanFunds(frame.request)) {
                for (const auto& [venue, minor] : funds->onVenues) {
                    if (pieces.venueFunds.value(venue, 0) > 0) continue;
                    pieces.venueFunds[venue] = minor;
                    pieces.said.insert(venue);
                }
            }
        }
    }

    const qint64 spent = plan.spentMinor();
    const qint64 left = planAdd(plan.budget, -spent);
    const QString note = plan.why.value_or(QString());
    // True when at least 3 % of the budget is left and the plan's own reason does not open with
    // either of two texts. Of a budget of 2 000 000, spending 1 900 000 leaves 100 000, over the
    // 60 000 mark; spending 1 950 000 leaves 50 000 and counts as spent.
    const bool unspent = budgetPlan && picks && double(left) >= 0.03 * double(plan.budget) &&
                         !note.startsWith(cardText(st::kInPlan)) && !note.startsWith(cardText(st::kInSteam));
    const qint64 days = frame.coverDays.value_or(10);

    std::optional<QString> understoodLine;
    std::optional<QString> whyLine;
    std::optional<QString> nowLine;
    std::optional<QString> paceLine;
    QList<IntentStep> buttons;
    if (unspent) {
        const QString venueWords = venueWordsOf(frame);
        pieces.title =
            venueWords + (venueWords.isEmpty() ? cardText(pst::kFoundHead) : cardText(pst::kFoundHeadLower)) +
            cardText(pst::kFoundOn) + moneyText(spent, cur) + cardText(pst::kOf) + moneyText(plan.budget, cur);
        // Leaving the pace is offered only when the plan is paced now and the breakdown shows a
        // sum beyond the pace. The sentence needs whyLine to hang on, while the button further
        // down does not.
        const bool paceOffer = frame.paced() && plan.breakdown && plan.breakdown->beyondPaceMinor > 0;
        whyLine = whyNotMoreLine(plan.breakdown, cur, days, onePastFifth(plan));
        if (whyLine && paceOffer) *whyLine += cardText(pst::kPaceOffer);
        if (cache) {
            QCoro::Task<std::pair<qint64, qint64>> asked = canNowOf(frame, cache);
            const std::optional<std::pair<qint64, qint64>> sums = co_await planReadWithin(std::move(asked));
            if (sums) {
                // The session gets the sums only when they came in time; after a timeout its
                // earlier value stays.
                session->canNow = *sums;
                QString where = venueWords.trimmed();
                // Turns the opening of a title into words for mid-sentence: the first three
                // characters are cut and kByA takes their place, so this fits only a kOnUpper
                // three characters long.
                if (where.startsWith(cardText(pst::kOnUpper))) where = cardText(pst::kByA) + where.mid(3);
                nowLine = cardText(pst::kCanNow) + (where.isEmpty() ? QString() : u' ' + where) +
                          cardText(pst::kCanNowPaced) + QString::number(days) + u' ' + dayWord(days) + u") — ~"_s +
                          moneyText(sums->second, cur) + cardText(pst::kCanNowAll) + moneyText(sums->first, cur) +
                          u"."_s;
            }
        }
        // With whyLine on the card, a plan reason that opens with kEnoughDeals is taken off the
        // shown copy, so the card does not give two explanations side by side. state->plan keeps
        // its reason.
        if (whyLine && note.startsWith(cardText(st::kEnoughDeals))) pieces.shown = plan.withWhy(std::nullopt);
        QString only;
        if (!frame.venues.isEmpty()) {
            QStringList labels;
            for (const QString& v : frame.venues) labels.append(wishVenueLabel(v));
            only = cardText(pst::kOnly) + labels.join(cardText(pst::kAnd));
        }
        understoodLine = cardText(pst::kUnderstoodA) + moneyText(plan.budget, cur) + only +
                         cardText(pst::kUnderstoodB) + moneyText(spent, cur) + u" — "_s + moneyText(left, cur) +
                         cardText(pst::kUnderstoodC);
        buttons.append(
            askStep(cardText(pst::kStretchLabel) + moneyText(plan.budget, cur), stretchAsk(plan.budget, cur)));
        if (paceOffer) buttons.append(askStep(cardText(pet::kUnpacedLabel), cardText(pet::kUnpacedAsk)));
        // The bolder step is for a paced plan that covers fewer than 14 days: at the default of 10
        // it is offered, at 14 it is not.
        if (frame.paced() && days < 14) buttons.append(askStep(cardText(pst::kBolderLabel), cardText(pst::kBolderAsk)));
        if (!frame.venues.isEmpty())
            buttons.append(askStep(cardText(pst::kOtherVenuesLabel), cardText(pst::kOtherVenuesAsk)));
    }
    if (budgetPlan && picks && frame.unpaced()) {
        // paceSplitOf gets the cover days only if the frame has them, while the line's wording
        // uses days with its default of 10. With nothing beyond the pace, neither the button nor
        // the warning appears.
        const PaceSplit split = paceSplitOf(plan, frame.coverDays ? std::optional<qint64>(*frame.coverDays) : std::nullopt);
        if (split.beyondMinor > 0) {
            buttons.append(askStep(cardText(pst::kPacedLabel), cardText(pst::kPacedAsk)));
            paceLine = paceSplitLine(split, cur, days);
        }
    }

    // The order of these appends is the order of the notes: how the request was understood, why
    // money is left, what the edit did, then the comparison and the capital.
    QList<AnswerLine>& notes = pieces.notes;
    if (lead && !lead->isEmpty()) notes.append(NoteLine{*lead, NoteTone::info});
    if (budgetPlan && asksToBuyWith(frame.request)) {
        if (const std::optional<PlanFunds> funds = readPlanFunds(frame.request)) {
            notes.append(NoteLine{planFundsLine(*funds, cardRoubles), NoteTone::info});
        }
    }
    if (understoodLine) notes.append(NoteLine{*understoodLine, NoteTone::warn});
    if (whyLine) notes.append(NoteLine{*whyLine, NoteTone::info});
    if (nowLine) notes.append(NoteLine{*nowLine, NoteTone::info});
    if (paceLine) notes.append(NoteLine{*paceLine, NoteTone::warn});
    if (!state->notes.isEmpty()) notes.append(NoteLine{state->notes.join(u" "_s), NoteTone::info});
    if (!state->changes.isEmpty()) {
        // changes also carries the words for an edit that was refused; refused picks the heading
        // and the tone.
        notes.append(NoteLine{(state->refused ? cardText(pst::kFailed) : cardText(pst::kChanged)) + u": "_s +
                                  state->changes.join(u"; "_s) + u"."_s,
                              state->refused ? NoteTone::warn : NoteTone::good});
    }
    if (comparison) notes.append(NoteLine{*comparison, NoteTone::info});
    if (capital) notes.append(NoteLine{*capital, freeShort ? NoteTone::warn : NoteTone::info});
    if (!budgetPlan) notes.append(setLeadLines(SetPlan{frame, plan, state->slots}));

    pieces.buttons = buttons + extra;
    IntentAnswer card = planCardOf(session, *state, pieces);
    // An empty first plan in the cheap style gets a title of its own and a hint naming the budget.
    // Edited plans and other styles keep the card as planCardOf made it.
    if (budgetPlan && !edited && frame.style == u"cheap"_s && !picks) {
        IntentAnswer cheap = card;
        cheap.title = cardText(pst::kOnUpper) + cardRoubles(frame.budget) + cardText(pst::kNoCheap);
        cheap.lines.append(
            DetailLine{cardText(pst::kTryA) + cardRoubles(frame.budget) + cardText(pst::kTryB), std::nullopt});
        cheap.topic = u"plan"_s;
        cheap.basis = AnswerBasis::reasoned;
        cheap.plan = session;
        co_return cheap;
    }
    co_return card;
}

IntentAnswer withMarketNote(IntentAnswer card) {
    static const QString head = cardText(pst::kMarketHead);
    if (!card.lines.isEmpty()) {
        // The head text at the start of the first line marks a card that already has the note, so
        // a second call changes nothing, callbacks included. Only the first line is looked at: a
        // line put in front of the note would hide it and lead to a second one.
        if (const auto* n = std::get_if<NoteLine>(&card.lines.first()); n && n->text.startsWith(head)) return card;
    }
    const QString text = head + cardText(pst::kMarketA) + kAimMarketName + cardText(pst::kMarketB) + kMarketHost +
                         cardText(pst::kMarketC);
    card.lines.prepend(NoteLine{text, NoteTone::tip});
    if (card.later) {
        // The old callback is copied out before card.later is replaced, so the wrapper calls the
        // old one and not itself. Each call then copies inner again, which leaves the stored
        // callback fit for another call.
        const std::function<QCoro::Task<IntentAnswer>()> inner = card.later;
        card.later = [inner]() {
            std::function<QCoro::Task<IntentAnswer>()> own = inner;
            return laterWithMarketNote(std::move(own));
        };
    }
    if (card.again) {
        const AgainCallback inner = card.again;
        card.again = [inner]() {
            AgainCallback own = inner;
            return againWithMarketNote(std::move(own));
        };
    }
    return card;
}

}  // namespace quandrel
