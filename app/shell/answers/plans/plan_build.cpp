#include "shell/answers/plans/plan_build.h"

#include <stdexcept>

#include "shell/answers/plans/budget_planner.h"
#include "shell/cards/plan_session.h"
#include "shell/live/shell_live.h"

namespace quandrel {

namespace {

using namespace Qt::StringLiterals;

BudgetPlan planOnce(const PlanFrame& frame, const QList<BuyRecommendation>& rows, const DealLinks& links,
                    const QList<InventoryRoom>& room, const PlanWithOptions& named) {
    const PlanRowTest test = [frame, keep = named.keep](const BuyRecommendation& row) {
        if (!frame.keeps(row)) return false;
        return keep ? keep(row) : frame.restKeeps(row);
    };
    const QSet<QString> namesOut(frame.namesOut.begin(), frame.namesOut.end());
    PlanBudgetOptions options;
    options.fixed = named.fixed;
    options.maxPicks = named.maxPicks;
    options.softPicks = softPicksFor(frame.style, named.fixed.size());
    const auto wide = [](const std::optional<int>& v) -> std::optional<qint64> {
        return v ? std::optional<qint64>(*v) : std::nullopt;
    };
    return planBudget(frame.budget, frame.capMinor, wide(frame.copiesEach), wide(frame.copiesMax),
                      wide(frame.coverDays), namesOut, named.fill.value_or(frame.unpaced()), test, links, room, rows,
                      frame.style, options);
}

}  // namespace

int softPicksFor(const QString& style, qsizetype fixedCount) {
    return int(fixedCount) + (style == u"cheap"_s ? 20 : 15);
}

QCoro::Task<BudgetPlan> planWith(PlanFrame frame, QList<BuyRecommendation> rows, std::shared_ptr<PlanCache> cache,
                                 PlanWithOptions named) {
    ShellLive* live = cache->live();
    const QList<InventoryRoom> room = live ? live->inventoryRoom : QList<InventoryRoom>{};
    const BudgetPlan first = planOnce(frame, rows, cache->links(), room, named);
    if (first.picks.size() <= named.fixed.size()) co_return first;
    QStringList names;
    for (qsizetype i = named.fixed.size(); i < first.picks.size(); ++i) names.append(first.picks.at(i).row.marketHashName);
    const DealLinks links = co_await cache->linksFor(std::move(names));
    co_return planOnce(frame, rows, links, room, named);
}

QCoro::Task<PlanState> firstPlanOf(PlanFrame frame, std::shared_ptr<PlanCache> cache, bool fresh) {
    if (ShellLive* live = cache->live()) {
        DealQuery query = frame.query;
        frame.query = co_await live->withContainer(std::move(query));
    }
    DealQuery listQuery = frame.listQuery();
    const QList<BuyRecommendation> rows = co_await cache->rows(std::move(listQuery), fresh, frame.rowsLimit());
    PlanState state;
    PlanFrame planned = frame;
    QList<BuyRecommendation> given = rows;
    std::shared_ptr<PlanCache> held = cache;
    // Until split plans are built part by part, a split plans the whole budget over every kind.
    PlanWithOptions named;
    if (frame.mix) named.keep = [](const BuyRecommendation&) { return true; };
    state.plan = co_await planWith(std::move(planned), std::move(given), std::move(held), std::move(named));
    state.frame = frame;
    const QString understood = mixUnderstood(frame.mix, frame.style, frame.copiesMax);
    if (!understood.isEmpty()) state.notes.append(understood);
    co_return state;
}

QCoro::Task<std::shared_ptr<const PlanState>> sessionState(std::shared_ptr<PlanSession> session) {
    if (session->built) {
        // A copy: co_return would move the member out.
        std::shared_ptr<const PlanState> built = session->built;
        co_return built;
    }
    if (!session->cache) throw std::runtime_error("the plan has no cache");
    if (const std::optional<SetAsk> ask = setAskOf(session->request)) {
        SetAsk setAsk = *ask;
        std::shared_ptr<PlanCache> cache = session->cache;
        SetPlan set = co_await buildSetPlan(std::move(setAsk), std::move(cache));
        PlanState state;
        state.frame = std::move(set.frame);
        state.plan = std::move(set.plan);
        state.slots = std::move(set.slots);
        auto built = std::make_shared<const PlanState>(std::move(state));
        session->built = built;
        co_return built;
    }
    const std::optional<PlanFrame> frame = planFrameOf(session->request);
    if (!frame) throw std::runtime_error(QString(u"no plan in «"_s + session->request + u"»"_s).toStdString());
    PlanFrame first = *frame;
    std::shared_ptr<PlanCache> cache = session->cache;
    PlanState state = co_await firstPlanOf(std::move(first), std::move(cache));
    auto built = std::make_shared<const PlanState>(std::move(state));
    session->built = built;
    co_return built;
}

std::optional<qint64> budgetNow(PlanSession& session) {
    if (session.parent && !session.built) return budgetNow(*session.parent);
    if (session.built) {
        // A set that names no budget spends what it picked.
        const PlanState& built = *session.built;
        if (built.frame.setAsk && !built.frame.setAsk->budgetMinor) return built.plan.spentMinor();
        return built.frame.budget;
    }
    if (!session.firstBudget) {
        const std::optional<PlanFrame> frame = planFrameOf(session.request);
        std::optional<SetAsk> ask;
        if (!frame) ask = setAskOf(session.request);
        session.firstBudget = frame ? frame->budget : (ask && ask->budgetMinor ? *ask->budgetMinor : -1);
    }
    if (*session.firstBudget < 0) return std::nullopt;
    return session.firstBudget;
}

}  // namespace quandrel
