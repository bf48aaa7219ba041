/*
 * Turns a session's request or its latest edit into a finished plan, and lets every caller of that
 * session share it. A session without a parent or edits is built from its request text, as a set
 * or as a frame planned over the cache's rows; another awaits its parent's plan and applies its
 * last edit to it. sessionState is the way in: it returns the built plan, joins a build already
 * running, or starts one and hands the outcome, failure included, to those waiting. The small text
 * and pick helpers serve the edits as well.
 */
#include "shell/answers/plans/plan_build.h"

#include <QCoro/QCoroSignal>
#include <stdexcept>

#include "l10n/plan_edit_texts.h"
#include "shell/answers/plans/budget_planner.h"
#include "shell/answers/plans/plan_mixed.h"
#include "shell/answers/plans/plan_ops.h"
#include "shell/answers/plans/plan_style_edits.h"
#include "shell/live/shell_live.h"
#include "utils/money_text.h"

namespace quandrel {

namespace {

using namespace Qt::StringLiterals;
namespace pet = planEditTexts;

QString buildText(const char* text) { return QString::fromUtf8(text); }

// One planner pass without waiting: planWith runs it a second time with more links, so everything
// else it reads has to be the same in both passes.
BudgetPlan planOnce(const PlanFrame& frame, const QList<BuyRecommendation>& rows, const DealLinks& links,
                    const QList<InventoryRoom>& room, const PlanWithOptions& named) {
    // The frame's own test comes first and cannot be switched off; a caller's keep replaces only
    // the rest test. The lambda owns copies of both, so it does not depend on the arguments
    // staying alive.
    const PlanRowTest test = [frame, keep = named.keep](const BuyRecommendation& row) {
        if (!frame.keeps(row)) return false;
        return keep ? keep(row) : frame.restKeeps(row);
    };
    const QSet<QString> namesOut(frame.namesOut.begin(), frame.namesOut.end());
    PlanBudgetOptions options;
    options.fixed = named.fixed;
    options.maxPicks = named.maxPicks;
    options.softPicks = softPicksFor(frame.style, named.fixed.size());
    // The planner takes 64-bit limits. An absent limit stays absent and does not become 0, which
    // would be a real limit.
    const auto wide = [](const std::optional<int>& v) -> std::optional<qint64> {
        return v ? std::optional<qint64>(*v) : std::nullopt;
    };
    // A fill given by the caller wins even when it is false; the frame decides only when none was
    // given.
    return planBudget(frame.budget, frame.capMinor, wide(frame.copiesEach), wide(frame.copiesMax),
                      wide(frame.coverDays), namesOut, named.fill.value_or(frame.unpaced()), test, links, room, rows,
                      frame.style, options);
}

QCoro::Task<std::shared_ptr<const PlanState>> buildFirst(std::shared_ptr<PlanSession> session) {
    std::shared_ptr<PlanCache> cache = session->cache;
    // The set reading is tried first, so a request that reads both as a set and as a frame becomes
    // a set.
    if (const std::optional<SetAsk> ask = setAskOf(session->request())) {
        SetAsk setAsk = *ask;
        SetPlan set = co_await buildSetPlan(std::move(setAsk), std::move(cache));
        PlanState state;
        state.frame = std::move(set.frame);
        state.plan = std::move(set.plan);
        state.slots = std::move(set.slots);
        co_return std::make_shared<const PlanState>(std::move(state));
    }
    const std::optional<PlanFrame> frame = planFrameOf(session->request());
    // Thrown inside the build, this is caught by sessionState and reaches everyone waiting for the
    // session.
    if (!frame) throw std::runtime_error(QString(u"no plan in «"_s + session->request() + u"»"_s).toStdString());
    PlanFrame first = *frame;
    PlanState state = co_await firstPlanOf(std::move(first), std::move(cache));
    co_return std::make_shared<const PlanState>(std::move(state));
}

QCoro::Task<std::shared_ptr<const PlanState>> buildSession(std::shared_ptr<PlanSession> session) {
    if (!session->parent || session->spec.ops.isEmpty()) co_return co_await buildFirst(std::move(session));
    std::shared_ptr<PlanSession> parent = session->parent;
    // Asking through sessionState makes the chain build from the root down: each ancestor without
    // a plan builds and keeps its own before this edit runs.
    const std::shared_ptr<const PlanState> before = co_await sessionState(std::move(parent));
    // The parent's plan is shared and const, so the edit works on a copy and the parent's card
    // keeps what it shows.
    PlanState previous = *before;
    // Only the last edit is applied, since the earlier ones are already in the parent's plan.
    // Replaying the whole list here would apply them twice.
    PlanOp op = session->spec.ops.last();
    std::shared_ptr<PlanCache> cache = session->cache;
    PlanState next = co_await applyPlanOp(std::move(previous), std::move(op), std::move(cache));
    co_return std::make_shared<const PlanState>(std::move(next));
}

}  // namespace

// With 3 fixed picks the cheap style gets 23 and any other style 18, so fixed picks do not use up
// the room for new ones.
int softPicksFor(const QString& style, qsizetype fixedCount) {
    return int(fixedCount) + (style == u"cheap"_s ? 20 : 15);
}

QCoro::Task<BudgetPlan> planWith(PlanFrame frame, QList<BuyRecommendation> rows, std::shared_ptr<PlanCache> cache,
                                 PlanWithOptions named) {
    ShellLive* live = cache->live();
    const QList<InventoryRoom> room = live ? live->inventoryRoom : QList<InventoryRoom>{};
    const BudgetPlan first = planOnce(frame, rows, cache->links(), room, named);
    // Nothing was picked beyond the fixed ones, so there are no new names to ask links for and the
    // first pass stands.
    if (first.picks.size() <= named.fixed.size()) co_return first;
    QStringList names;
    // Counts on the plan listing the fixed picks first: with 2 fixed, the new picks start at index
    // 2.
    for (qsizetype i = named.fixed.size(); i < first.picks.size(); ++i) names.append(first.picks.at(i).row.marketHashName);
    const DealLinks links = co_await cache->linksFor(std::move(names));
    // The second pass plans from the start and may pick differently now that links are known.
    // There is no third pass for names that first appear here.
    co_return planOnce(frame, rows, links, room, named);
}

QCoro::Task<PlanState> firstPlanOf(PlanFrame frame, std::shared_ptr<PlanCache> cache, bool fresh) {
    if (ShellLive* live = cache->live()) {
        DealQuery query = frame.query;
        // Has to come before the list query and the mix copy are taken from the frame, as both
        // must carry the query this returns.
        frame.query = co_await live->withContainer(std::move(query));
    }
    const QString understood = mixUnderstood(frame.mix, frame.style, frame.copiesMax);
    // Starts with the table at hand, so a failed or impossible live read below still leaves one
    // for the notes.
    QualityData table = LiveSkinData::qualityNow();
    if (!frame.query.quality.isEmpty()) {
        if (ShellLive* live = cache->live()) {
            try {
                table = co_await live->qualityData();
            } catch (...) {
                // Notes are made with the table known so far.
            }
        }
    }
    PlanState state;
    // A mix makes its whole state itself and is handed the understood line; the plain way fills in
    // plan, frame and note here.
    if (frame.mix) {
        PlanFrame mixed = frame;
        std::shared_ptr<PlanCache> held = cache;
        state = co_await mixPlan(std::move(mixed), std::move(held), understood, fresh);
    } else {
        DealQuery listQuery = frame.listQuery();
        // With fresh set, the kept rows are passed over and the server is asked again;
        // sessionReread relies on this.
        const QList<BuyRecommendation> rows = co_await cache->rows(std::move(listQuery), fresh, frame.rowsLimit());
        PlanFrame planned = frame;
        QList<BuyRecommendation> given = rows;
        std::shared_ptr<PlanCache> held = cache;
        state.plan = co_await planWith(std::move(planned), std::move(given), std::move(held));
        state.frame = frame;
        if (!understood.isEmpty()) state.notes.append(understood);
    }
    if (!frame.query.quality.isEmpty()) {
        QStringList names;
        // Names come from the finished plan, so the quality notes speak of what was picked,
        // whichever branch made it.
        for (const BudgetPick& p : state.plan.picks) names.append(p.row.marketHashName);
        const QualityNotes q = qualityNotes(frame.query.quality, frame.request, names, table);
        state.notes += q.lines;
        state.steps += q.steps;
    }
    co_return state;
}

QString planMoney(qint64 minor) { return moneyText(minor, u"RUB"_s); }

// The last digit picks the word unless the last two are 11 to 14: 21 takes the "one" form, 22 the
// "few" form, 12 and 111 the "many" form. The remainder is taken before abs, so even the lowest
// negative number cannot overflow.
QString countPhrase(qint64 n) {
    const qint64 m10 = std::abs(n % 10);
    const qint64 m100 = std::abs(n % 100);
    const char* word = pet::kCopyMany;
    if (m10 == 1 && m100 != 11) word = pet::kCopyOne;
    else if (m10 >= 2 && m10 <= 4 && (m100 < 12 || m100 > 14)) word = pet::kCopyFew;
    return QString::number(n) + u' ' + QString::fromUtf8(word);
}

QString skinsWord(qint64 n) {
    const qint64 m10 = std::abs(n % 10);
    const qint64 m100 = std::abs(n % 100);
    if (m10 == 1 && m100 != 11) return buildText(pet::kSkin);
    if (m10 >= 2 && m10 <= 4 && (m100 < 12 || m100 > 14)) return buildText(pet::kSkinFew);
    return buildText(pet::kSkinMany);
}

IntentStep topUpStep(qint64 sumMinor) {
    IntentStep s;
    s.label = buildText(pet::kTopUpLabel) + planMoney(sumMinor);
    s.ask = buildText(pet::kTopUpAsk);
    return s;
}

qint64 unitPayOf(const QList<DealBuy>& buys) { return buys.isEmpty() ? 0 : buys.first().payMinor(); }

// Count, outlay and expected sum are worked out again from the copies kept, not scaled from the
// old pick. Asking for 5 of a list of 3 gives 3, and copies says 3. The buy list stays whole
// because the copies point into it by index.
BudgetPick cutPick(const BudgetPick& pick, qint64 n, const QList<PlanCopy>& copies) {
    BudgetPick p;
    p.row = pick.row;
    p.buys = pick.buys;
    p.planned = copies.mid(0, n);
    p.copies = p.planned.size();
    for (const PlanCopy& c : p.planned) p.outlayMinor = planAdd(p.outlayMinor, c.outlayMinor);
    p.expectedMinor = expectedOf(p.planned, unitPayOf(pick.buys), planScore(pick.row));
    return p;
}

QString picksSaid(const QList<BudgetPick>& picks) {
    QStringList parts;
    for (const BudgetPick& p : picks) parts.append(planName(p.row.marketHashName) + u" × "_s + QString::number(p.copies));
    return parts.join(u", "_s);
}

// Goes through the cache, so the same edit made twice gives the same session while someone holds
// it. Nothing is built until sessionState is called.
std::shared_ptr<PlanSession> planEdit(const std::shared_ptr<PlanSession>& session, const PlanOp& op) {
    return session->cache->session(session->spec.plus(op));
}

QCoro::Task<std::shared_ptr<const PlanState>> sessionState(std::shared_ptr<PlanSession> session) {
    if (session->built) {
        std::shared_ptr<const PlanState> built = session->built;
        co_return built;
    }
    if (std::shared_ptr<PendingPlanState> shared = session->building) {
        // The signal is sent once. Awaiting it after the run has ended would wait forever, hence
        // the look at done first.
        if (!shared->done) co_await qCoro(shared.get(), &PendingPlanState::finished);
        if (shared->error) std::rethrow_exception(shared->error);
        std::shared_ptr<const PlanState> got = shared->state;
        co_return got;
    }
    if (!session->cache) throw std::runtime_error("the plan has no cache");
    auto pending = std::make_shared<PendingPlanState>();
    // Set before the first wait, so a second caller arriving during the build joins it and does
    // not start another.
    session->building = pending;
    try {
        std::shared_ptr<PlanSession> held = session;
        pending->state = co_await buildSession(std::move(held));
    } catch (...) {
        pending->error = std::current_exception();
    }
    if (pending->error) {
        // Clearing it lets the next call try again. The comparison spares a newer entry that
        // sessionReread may have put here while this build was waiting.
        if (session->building == pending) session->building.reset();
    } else {
        session->built = pending->state;
        if (session->cache) session->cache->keepBuilt(session->spec.key(), session->built);
    }
    // Comes after the state or error is stored and the session updated, because those waiting read
    // both as soon as they wake.
    pending->finish();
    if (pending->error) std::rethrow_exception(pending->error);
    std::shared_ptr<const PlanState> got = pending->state;
    co_return got;
}

QCoro::Task<std::shared_ptr<const PlanState>> sessionReread(std::shared_ptr<PlanSession> session) {
    const bool root = !session->parent && session->spec.ops.isEmpty();
    const std::optional<PlanFrame> frame = root && !setAskOf(session->request()) ? planFrameOf(session->request())
                                                                                 : std::nullopt;
    // Edited sessions, sets and requests without a frame take the ordinary shared plan.
    if (!frame || !session->cache) co_return co_await sessionState(std::move(session));
    PlanFrame first = *frame;
    std::shared_ptr<PlanCache> cache = session->cache;
    // The session is touched only after this succeeds, so a failed reread throws and leaves the
    // earlier plan in place.
    PlanState state = co_await firstPlanOf(std::move(first), std::move(cache), true);
    auto built = std::make_shared<const PlanState>(std::move(state));
    auto pending = std::make_shared<PendingPlanState>();
    pending->state = built;
    // Set directly without the signal: this object is new and nobody can be waiting on it yet.
    pending->done = true;
    session->building = pending;
    session->built = built;
    session->cache->keepBuilt(session->spec.key(), built);
    co_return built;
}

std::optional<qint64> budgetNow(PlanSession& session) {
    if (session.built) {
        // A set that names no budget spends what it picked.
        const PlanState& built = *session.built;
        if (built.frame.setAsk && !built.frame.setAsk->budgetMinor) return built.plan.spentMinor();
        return built.frame.budget;
    }
    // An unbuilt edit answers with its nearest built ancestor's budget, or with the root's request
    // when none is built.
    if (session.parent) return budgetNow(*session.parent);
    if (!session.firstBudget) {
        const std::optional<PlanFrame> frame = planFrameOf(session.request());
        std::optional<SetAsk> ask;
        if (!frame) ask = setAskOf(session.request());
        // Minus one marks a request already read that names no budget, so the text is parsed once
        // and later calls go straight to the "none" answer.
        session.firstBudget = frame ? frame->budget : (ask && ask->budgetMinor ? *ask->budgetMinor : -1);
    }
    if (*session.firstBudget < 0) return std::nullopt;
    return session.firstBudget;
}

std::shared_ptr<PlanSession> rootOf(const std::shared_ptr<PlanSession>& session) {
    // A null session gives null back; a session without a parent is its own root.
    std::shared_ptr<PlanSession> s = session;
    while (s && s->parent) s = s->parent;
    return s;
}

}  // namespace quandrel
