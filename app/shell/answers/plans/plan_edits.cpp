#include "shell/answers/plans/plan_edits.h"

#include <QDateTime>
#include <cmath>

#include "l10n/plan_card_texts.h"
#include "platform/async_utils.h"
#include "shell/answers/market/deal_explain.h"
#include "shell/answers/plans/budget_plan_card.h"
#include "shell/answers/plans/plan_build.h"
#include "shell/answers/plans/plan_cache.h"
#include "shell/answers/plans/plan_capital.h"
#include "shell/answers/plans/plan_frame.h"
#include "shell/answers/plans/plan_set.h"
#include "shell/answers/plans/plan_state.h"
#include "shell/answers/plans/set_texts.h"
#include "shell/cards/plan_session.h"
#include "shell/live/shell_live.h"
#include "shell/words/venue_funds_said.h"
#include "utils/money_text.h"
#include "utils/patterns.h"

namespace quandrel {

namespace {

using namespace Qt::StringLiterals;
namespace st = planSessionTexts;

QString sw(const char* text) { return QString::fromUtf8(text); }

QString roubles(qint64 minor) { return moneyText(minor, u"RUB"_s); }

// The reads a plan card can go without: after this long the card is shown without their line.
constexpr std::chrono::milliseconds kPlanReadLimit{4000};

template <class T>
QCoro::Task<> planReadInto(QCoro::Task<T> task, std::shared_ptr<std::optional<T>> box) {
    *box = co_await std::move(task);
}

// The read's value when it ends in time and without failure; none otherwise.
template <class T>
QCoro::Task<std::optional<T>> planReadWithin(QCoro::Task<T> task) {
    auto box = std::make_shared<std::optional<T>>();
    QCoro::Task<> filling = planReadInto<T>(std::move(task), box);
    const bool inTime = co_await waitAtMost(std::move(filling), kPlanReadLimit);
    if (!inTime) co_return std::nullopt;
    std::optional<T> got = *box;
    co_return got;
}

std::optional<QString> planCopiesWhy(const PlanFrame& frame, const BudgetPick& pick) {
    if (frame.mix) {
        for (const PlanPart& part : frame.mix->parts) {
            if ((part.countFrom || part.countTo) && nameIsKind(pick.row.marketHashName, part.kind)) {
                return sw(st::kNamedA) + partCountWords(part) + sw(st::kNamedB);
            }
        }
    }
    if (frame.copiesMax && !frame.copiesEach && pick.copies == *frame.copiesMax) {
        const QString count = *frame.copiesMax == 1 ? sw(st::kCapOne) : QString::number(*frame.copiesMax) + sw(st::kCapMany);
        return sw(st::kCapOneA) + count + sw(st::kCapOneB);
    }
    return std::nullopt;
}

// The buttons to the other ways of a first plan.
QList<IntentStep> styleSteps(const PlanFrame& frame) {
    const QString whole = QString::number(std::llround(double(frame.budget) / 100.0));
    QList<IntentStep> steps;
    if (frame.style != u"cheap"_s) steps.append(askStep(sw(st::kCheap), sw(st::kCheapAsk) + whole));
    if (frame.style != u"popular"_s) steps.append(askStep(sw(st::kPopular), sw(st::kPopularAsk) + whole));
    if (frame.style != u"best"_s) steps.append(askStep(sw(st::kBest), sw(st::kBestAsk) + whole));
    return steps;
}

QList<MarketAccount> accountsOf(const ShellLive& live) {
    return QList<MarketAccount>(live.accounts.begin(), live.accounts.end());
}

QCoro::Task<IntentAnswer> planStateCard(std::shared_ptr<PlanSession> session, std::shared_ptr<const PlanState> state) {
    const BudgetPlan& plan = state->plan;
    const PlanFrame& frame = state->frame;
    const QString& cur = plan.currency;
    const bool picks = !plan.picks.isEmpty();
    const bool budgetPlan = !frame.setAsk;
    std::shared_ptr<PlanCache> cache = session->cache;

    QHash<QString, QString> rarities;
    if (picks) rarities = co_await cache->rarities();

    std::optional<QString> capital;
    QMap<QString, qint64> venueFunds;
    QSet<QString> said;
    bool freeShort = false;
    QPointer<ShellLive> live = cache->live();
    if (picks && live) {
        if (budgetPlan && live->marketMinor && live->mainCurrency == cur) {
            QList<SettlementDay> days;
            QCoro::Task<SettlementCalendar> asked = live->settlementCalendar();
            const std::optional<SettlementCalendar> calendar = co_await planReadWithin(std::move(asked));
            if (calendar) days = calendar->days;
            if (live) {
                capital = planCapitalLine(cur, days, live->marketMinor, live->holdMinor.value_or(0),
                                          QDateTime::currentDateTimeUtc(), plan.spentMinor());
                freeShort = live->marketMinor.value_or(0) < plan.spentMinor();
            }
        }
        QMap<QString, double> rates;
        if (live && fundsNeedRates(plan, accountsOf(*live))) {
            QCoro::Task<QMap<QString, double>> asked = live->venueRates();
            const std::optional<QMap<QString, double>> read = co_await planReadWithin(std::move(asked));
            if (read) rates = *read;
        }
        if (live) venueFunds = fundsOnVenues(plan, accountsOf(*live), rates);
    }
    if (picks && cur == u"RUB"_s) {
        static const QSet<QString> byKey = {u"lis-skins"_s, u"aim-market"_s, u"waxpeer"_s};
        const QMap<QString, qint64> remembered = SaidFundsMemory::fresh();
        for (auto it = remembered.begin(); it != remembered.end(); ++it) {
            if (byKey.contains(it.key()) || venueFunds.value(it.key(), 0) > 0) continue;
            venueFunds[it.key()] = it.value();
            said.insert(it.key());
        }
        if (asksToBuyWith(frame.request)) {
            if (const std::optional<PlanFunds> funds = readPlanFunds(frame.request)) {
                for (const auto& [venue, minor] : funds->onVenues) {
                    if (venueFunds.value(venue, 0) > 0) continue;
                    venueFunds[venue] = minor;
                    said.insert(venue);
                }
            }
        }
    }

    BudgetPlan shown = plan;
    std::optional<QString> whyLine;
    const qint64 left = planAdd(plan.budget, -plan.spentMinor());
    const QString note = plan.why.value_or(QString());
    const bool unspent = budgetPlan && picks && double(left) >= 0.03 * double(plan.budget) && !note.startsWith(sw(st::kInPlan)) &&
                         !note.startsWith(sw(st::kInSteam));
    if (unspent) {
        whyLine = whyNotMoreLine(plan.breakdown, cur, frame.coverDays.value_or(10));
        if (whyLine && note.startsWith(sw(st::kEnoughDeals))) shown = plan.withWhy(std::nullopt);
    }

    QList<AnswerLine> lead;
    if (asksToBuyWith(frame.request)) {
        if (const std::optional<PlanFunds> funds = readPlanFunds(frame.request)) {
            lead.append(NoteLine{planFundsLine(*funds, roubles), NoteTone::info});
        }
    }
    if (!state->notes.isEmpty()) lead.append(NoteLine{state->notes.join(u" "_s), NoteTone::info});
    if (whyLine) lead.append(NoteLine{*whyLine, NoteTone::info});
    if (capital) lead.append(NoteLine{*capital, freeShort ? NoteTone::warn : NoteTone::info});
    if (!budgetPlan) lead.append(setLeadLines(SetPlan{frame, plan, state->slots}));

    const QString how = budgetPlan ? frame.how() : setHow(*frame.setAsk);
    QList<IntentStep> steps = state->steps;
    if (picks) {
        QList<BuyRecommendation> rows;
        QList<int> copies;
        for (const BudgetPick& p : plan.picks) {
            rows.append(p.row);
            copies.append(int(std::min<qint64>(p.copies, std::numeric_limits<int>::max())));
        }
        QMap<QString, QString> table;
        for (auto it = rarities.begin(); it != rarities.end(); ++it) table.insert(it.key(), it.value());
        IntentStep explain;
        explain.label = sw(st::kHowCounted);
        explain.answer = std::make_shared<const IntentAnswer>(explainDeals(rows, how.section(u':', 0, 0), copies, table));
        steps.append(explain);
    }
    if (budgetPlan) steps.append(styleSteps(frame));

    const PlanFrame keptFrame = frame;
    const CopiesWhy why = [keptFrame](const BudgetPick& pick) { return planCopiesWhy(keptFrame, pick); };
    std::optional<ReceiveOn> receiveOn;
    TradeitBatches batches;
    if (live) {
        receiveOn = live->receiveOn;
        batches = live->tradeitBatches;
    }
    std::optional<QString> title;
    if (!budgetPlan) title = setTitle(*frame.setAsk, plan);
    co_return budgetPlanCard(shown, why, how, lead, frame.listQuery(), venueFunds, session, rarities, receiveOn, said,
                             steps, title, batches);
}

QCoro::Task<IntentAnswer> sessionCard(std::shared_ptr<PlanSession> session) {
    std::shared_ptr<PlanSession> asked = session;
    std::shared_ptr<const PlanState> state = co_await sessionState(std::move(asked));
    co_return co_await planStateCard(std::move(session), std::move(state));
}

}  // namespace

std::optional<IntentAnswer> planFollowUp(const QString&, ShellLive*, const OracleMemory*) { return std::nullopt; }

std::optional<IntentAnswer> newPlanCard(const QString& text, ShellLive* live) {
    const QString request = text.trimmed().left(kRequestReadLimit);
    const std::optional<SetAsk> ask = setAskOf(request);
    if (!ask && !planFrameOf(request)) return std::nullopt;

    auto session = std::make_shared<PlanSession>();
    session->request = request;
    session->cache = std::make_shared<PlanCache>(live);

    IntentAnswer card;
    card.glyph = u"buying"_s;
    card.accent = 0xFFF2E35C;
    card.title = ask ? sw(st::kSetting) + ask->sideWords() + sw(st::kEllipsis)
                     : sw(st::kPicking) + roubles(budgetNow(*session).value_or(0)) + sw(st::kEllipsis);
    card.topic = u"plan"_s;
    card.basis = AnswerBasis::figures;
    card.plan = session;
    card.later = [session]() { return sessionCard(session); };
    return card;
}

IntentAnswer withMarketNote(IntentAnswer answer) { return answer; }

}  // namespace quandrel
