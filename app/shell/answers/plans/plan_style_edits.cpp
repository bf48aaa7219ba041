#include "shell/answers/plans/plan_style_edits.h"

#include <QSet>
#include <cmath>

#include "shell/answers/plans/budget_planner.h"
#include "shell/answers/plans/plan_build.h"
#include "shell/answers/plans/plan_capital.h"
#include "shell/answers/plans/plan_ops.h"
#include "shell/live/shell_live.h"
#include "shell/words/quality_filter.h"
#include "utils/money_text.h"

namespace quandrel {

namespace {

using namespace Qt::StringLiterals;

qint64 daysOr10(const PlanFrame& f) { return f.coverDays.value_or(10); }

std::optional<qint64> wideDays(const PlanFrame& f) {
    return f.coverDays ? std::optional<qint64>(*f.coverDays) : std::nullopt;
}

std::optional<qint64> wideOpt(const std::optional<int>& v) { return v ? std::optional<qint64>(*v) : std::nullopt; }

// The copies of a pick set again to a wanted number, the first c whatever they cost, further
// ones only while the free money lasts.
struct Recopied final {
    BudgetPick pick;
    qint64 freed = 0;
};
Recopied recopy(const BudgetPick& p, qint64 wanted, qint64 capMinor, qint64 free) {
    const QList<PlanCopy> candidates = planCopies(p.buys, wanted, capMinor);
    qint64 taken = 0;
    qint64 run = 0;
    for (const PlanCopy& copy : candidates) {
        if (taken >= wanted) break;
        if (taken >= p.copies && planAdd(run, copy.outlayMinor) - p.outlayMinor > free) break;
        run = planAdd(run, copy.outlayMinor);
        ++taken;
    }
    if (taken > 0 && taken != p.copies) {
        BudgetPick cut = cutPick(p, taken, candidates);
        return {cut, p.outlayMinor - cut.outlayMinor};
    }
    return {p, 0};
}

QCoro::Task<QList<BuyRecommendation>> listRows(const PlanFrame& frame, std::shared_ptr<PlanCache> cache) {
    co_return co_await cache->rows(frame.listQuery(), false, frame.rowsLimit());
}

}  // namespace

qint64 stretchBudgetIn(qint64 hundredths, const QString& currency) {
    return planRound(double(hundredths) * double(minorUnitDivisor(currency)) / 100.0);
}

QString stretchAsk(qint64 minor, const QString& currency) {
    return u"добери до "_s + QString::number(minor / minorUnitDivisor(currency));
}

QString paceSplitLine(const PaceSplit& split, const QString& currency, qint64 days) {
    const qint64 b = split.beyondMinor;
    const qint64 w = split.withinMinor;
    QString line = u"Потратите "_s + moneyText(planAdd(w, b), currency) + u": в темпе рынка ~"_s + moneyText(w, currency) +
                   u" (продастся за ~"_s + QString::number(days) + u" дн.)"_s;
    if (b < 1) return line + u" — всё в темпе."_s;
    line += u", сверх темпа ~"_s + moneyText(b, currency) + u" — продаваться будет дольше"_s;
    if (split.longestDays) line += u", примерно до ~"_s + QString::number(*split.longestDays) + u" дн."_s;
    const qint64 u = split.unknownDays;
    if (u >= 1) {
        line += u" (у "_s + QString::number(u) + u' ' + (u % 10 == 1 && u % 100 != 11 ? u"скина"_s : u"скинов"_s) +
                u" срок не известен)"_s;
    }
    return line + u". Такие копии отмечены «⚠»."_s;
}

qint64 canNowMinor(const PlanFrame& frame, const QList<BuyRecommendation>& rows, const PlanCache& cache, bool unpaced) {
    const QSet<QString> namesOut(frame.namesOut.begin(), frame.namesOut.end());
    const PlanRowTest keep = [frame](const BuyRecommendation& r) { return frame.keeps(r) && frame.restKeeps(r); };
    PlanBudgetOptions options;
    if (!unpaced) options.maxPicks = 120;
    const ShellLive* live = cache.live();
    const QList<InventoryRoom> room = live ? live->inventoryRoom : QList<InventoryRoom>{};
    return planBudget(200'000'000'000, frame.capMinor, wideOpt(frame.copiesEach), wideOpt(frame.copiesMax), wideDays(frame),
                      namesOut, unpaced, keep, cache.links(), room, rows, frame.style, options)
        .spentMinor();
}

QualityNotes qualityNotes(const ItemQuality& quality, const QString& request, const QStringList& names,
                          const QualityData& table) {
    QualityNotes out;
    if (quality.isEmpty()) return out;
    out.lines.append(qualityLine(quality, coloursByName(quality, names, table)));
    const QString base = withoutQualityWords(request.toLower()).simplified();
    if (names.isEmpty() && quality.filters()) {
        out.lines.append(u"Сделок с этим сейчас нет: "_s + quality.said().join(u", "_s) + u". Показать план из любых?"_s);
        if (!base.isEmpty()) out.steps.append(askStep(u"План из любых"_s, base));
    }
    if (quality.oneColour && quality.colours.isEmpty()) {
        out.lines.append(u"Один цвет на весь план я не выбираю — назовите цвет (сет «в одном цвете» выбирает сам)."_s);
    }
    if (const std::optional<QString> other = otherReadingAsk(quality, request)) {
        out.steps.append(askStep(otherReadingLabel(quality), *other));
    }
    if (const auto rarity = otherRarityAsk(quality, request)) out.steps.append(askStep(rarity->first, rarity->second));
    for (IntentStep& s : out.steps) s.primary = false;
    return out;
}

QCoro::Task<PlanState> planRiskEdit(PlanState state, PlanOp op, std::shared_ptr<PlanCache> cache) {
    const qint64 d = std::clamp<qint64>(op.n.value_or(10), 1, 365);
    const QString profile = coverProfileName(d);
    PlanFrame::Changes c;
    c.coverDays = int(d);
    const PlanFrame frame = state.frame.copyWith(c);
    if (frame.copiesEach) {
        PlanState s = refusedState(state, {u"профиль «"_s + profile + u"» запомнен, но вы задали число копий сами — оно и стоит"_s});
        s.frame = frame;
        co_return s;
    }
    const BudgetPlan& prev = state.plan;
    if (frame.unpaced() && !frame.setAsk && !frame.mix) {
        const QList<BuyRecommendation> rows = co_await listRows(frame, cache);
        PlanWithOptions named;
        named.fixed = pacedCore(prev.picks, d);
        PlanState s;
        s.frame = frame;
        s.plan = co_await planWith(frame, rows, cache, std::move(named));
        s.changes = {u"профиль «"_s + profile + u"»: в темпе рынка — копии на "_s + QString::number(d) +
                     u" дней продаж каждого скина, остаток бюджета — сверх темпа: "_s + QString::number(prev.copies()) +
                     u" → "_s + QString::number(s.plan.copies()) + u" копий"_s};
        s.refused = s.plan.spentMinor() == prev.spentMinor() && s.plan.copies() == prev.copies();
        s.slots = state.slots;
        co_return s;
    }
    qint64 free = frame.budget - prev.spentMinor();
    QList<BudgetPick> picks;
    for (const BudgetPick& p : prev.picks) {
        qint64 wanted = 1;
        if (p.row.suggestedCopies && *p.row.suggestedCopies >= 1) {
            const qint64 q = *p.row.suggestedCopies;
            if (d == 10) {
                wanted = q;
            } else {
                const qint64 r = queueOf(p.row);
                wanted = std::max<qint64>(1, planRound(double(d) * double(q + r) / 10.0 - double(r)));
            }
        }
        if (wanted == p.copies) {
            picks.append(p);
            continue;
        }
        const Recopied done = recopy(p, wanted, frame.capMinor, free);
        free += done.freed;
        picks.append(done.pick);
    }
    PlanState s;
    s.frame = frame;
    s.plan = prev.withWhy(std::nullopt, std::nullopt, picks);
    const qint64 oldTotal = prev.copies();
    const qint64 newTotal = s.plan.copies();
    s.changes = {u"профиль «"_s + profile + u"»: копий каждого скина — на "_s + QString::number(d) +
                 u" дней его продаж (список советует на 10): "_s + QString::number(oldTotal) + u" → "_s +
                 QString::number(newTotal)};
    if (oldTotal == newTotal) {
        s.changes.append(u"копий столько же — больше не взять в пределах цены и бюджета или список не даёт запаса"_s);
    }
    const qint64 left = s.plan.budget - s.plan.spentMinor();
    if (double(left) > 0.03 * double(frame.budget) && newTotal < oldTotal) s.steps = {topUpStep(left)};
    s.refused = oldTotal == newTotal;
    s.slots = state.slots;
    co_return s;
}

QCoro::Task<PlanState> planQualityEdit(PlanState state, PlanOp op, std::shared_ptr<PlanCache> cache) {
    const ItemQuality said = readItemQuality(op.w.toLower(), true);
    if (state.frame.setAsk) {
        co_return refusedState(state, {u"в сете цвет, редкость и износ задаются в вопросе: «сет на кт в синем цвете»"_s});
    }
    const ItemQuality merged = state.frame.query.quality.merge(said);
    DealQuery query = state.frame.query.withQuality(merged, said.collection.has_value());
    QualityData table = LiveSkinData::qualityNow();
    if (ShellLive* live = cache->live()) {
        query = co_await live->withContainer(std::move(query));
        if (ShellLive* still = cache->live()) {
            try {
                table = co_await still->qualityData();
            } catch (...) {
                // The picks are kept by the table known so far.
            }
        }
    }
    PlanFrame::Changes c;
    c.query = query;
    const PlanFrame frame = state.frame.copyWith(c);
    const QList<BuyRecommendation> rows = co_await listRows(frame, cache);
    QList<BudgetPick> kept;
    for (const BudgetPick& p : state.plan.picks) {
        if (frame.keeps(p.row)) kept.append(p);
    }
    PlanWithOptions named;
    named.fixed = kept;
    PlanState s;
    s.frame = frame;
    s.plan = co_await planWith(frame, rows, cache, std::move(named));
    QStringList names;
    for (const BudgetPick& p : s.plan.picks) names.append(p.row.marketHashName);
    const QualityNotes notes = qualityNotes(merged, frame.request, names, table);
    s.changes = {u"теперь: "_s + merged.said().join(u", "_s)};
    const qsizetype dropped = state.plan.picks.size() - kept.size();
    if (dropped == 1) s.changes.append(u"убран 1 скин не по запросу"_s);
    else if (dropped > 1) s.changes.append(u"убрано скинов: "_s + QString::number(dropped) + u" не по запросу"_s);
    if (s.plan.picks.isEmpty()) s.changes.append(u"таких сделок сейчас нет — «верни как было» вернёт прошлый план"_s);
    s.steps = notes.steps;
    if (!notes.lines.isEmpty()) s.notes = {notes.lines.first()};
    s.refused = state.plan.picks.isEmpty() && s.plan.picks.isEmpty();
    co_return s;
}

QCoro::Task<PlanState> planPacedEdit(PlanState state, std::shared_ptr<PlanCache> cache) {
    if (state.frame.paced()) co_return refusedState(state, {u"план и так только в темпе рынка"_s});
    PlanFrame::Changes c;
    c.onlyPace = true;
    const PlanFrame frame = state.frame.copyWith(c);
    if (frame.setAsk || frame.copiesEach) {
        PlanState s = refusedState(state, {u"в этом плане копии заданы вами — темп рынка его не меняет"_s});
        s.frame = frame;
        co_return s;
    }
    const QList<BuyRecommendation> rows = co_await listRows(frame, cache);
    PlanState s;
    s.frame = frame;
    s.plan = co_await planWith(frame, rows, cache);
    const qint64 before = state.plan.spentMinor();
    const qint64 after = s.plan.spentMinor();
    if (before - after < 1) {
        s.changes = {u"план и так укладывался в темп рынка"_s};
    } else {
        s.changes = {u"только в темпе рынка: "_s + planMoney(after) + u" вместо "_s + planMoney(before) +
                     u" — копии, которые рынок продаст за "_s + QString::number(daysOr10(frame)) + u" дней"_s};
    }
    s.refused = before - after <= 0 && s.plan.picks.size() == state.plan.picks.size();
    co_return s;
}

QCoro::Task<PlanState> planUnpacedEdit(PlanState state, std::shared_ptr<PlanCache> cache) {
    if (state.frame.unpaced()) co_return refusedState(state, {u"ограничения скорости продаж в этом плане уже нет"_s});
    PlanFrame::Changes c;
    c.onlyPace = false;
    if (state.frame.coverDays == 5) c.coverDays = 10;
    const PlanFrame frame = state.frame.copyWith(c);
    if (frame.copiesEach) {
        PlanState s = refusedState(state, {u"вы задали число копий сами — оно и стоит"_s});
        s.frame = frame;
        co_return s;
    }
    const QList<BuyRecommendation> rows = co_await listRows(frame, cache);
    PlanWithOptions named;
    named.fixed = state.plan.picks;
    PlanState s;
    s.frame = frame;
    s.plan = co_await planWith(frame, rows, cache, std::move(named));
    const qint64 gain = s.plan.spentMinor() - state.plan.spentMinor();
    const PaceSplit split = paceSplitOf(s.plan, wideDays(frame));
    if (gain < 1) {
        s.changes = {u"сверх темпа рынка выгодных копий сейчас нет — план как был"_s};
    } else {
        s.changes = {u"без ограничения скорости продаж: +"_s + planMoney(gain) + u" — теперь "_s +
                     planMoney(s.plan.spentMinor()) + u" из "_s + planMoney(frame.budget)};
    }
    if (split.beyondMinor > 0) {
        s.changes.append(u"сверх темпа рынка — "_s + planMoney(split.beyondMinor) +
                         u", отмечены «⚠» в строке со сроком продажи"_s);
    }
    s.refused = gain < 1;
    s.slots = state.slots;
    co_return s;
}

QCoro::Task<PlanState> planStretch(PlanState state, PlanOp op, std::shared_ptr<PlanCache> cache) {
    const BudgetPlan& prev = state.plan;
    const qint64 budget = op.b ? std::clamp<qint64>(stretchBudgetIn(*op.b, prev.currency), 1, kPlanBudgetMost)
                               : state.frame.budget;
    PlanFrame frame = state.frame;
    if (budget != frame.budget) {
        PlanFrame::Changes c;
        c.budget = budget;
        frame = frame.copyWith(c);
    }
    const QList<BuyRecommendation> rows = co_await listRows(frame, cache);
    const QSet<QString> namesOut(frame.namesOut.begin(), frame.namesOut.end());
    const PlanRowTest keep = [frame](const BuyRecommendation& r) { return frame.keeps(r) && frame.restKeeps(r); };
    const auto plan = [&](const DealLinks& links) {
        PlanBudgetOptions options;
        options.fixed = prev.picks;
        options.softPicks = 120;
        options.barPercent = 0.0;
        options.stretch = true;
        const ShellLive* live = cache->live();
        const QList<InventoryRoom> room = live ? live->inventoryRoom : QList<InventoryRoom>{};
        return planBudget(budget, frame.capMinor, wideOpt(frame.copiesEach), wideOpt(frame.copiesMax), wideDays(frame),
                          namesOut, frame.unpaced(), keep, links, room, rows, frame.style, options);
    };
    BudgetPlan p = plan(cache->links());
    if (p.picks.size() > prev.picks.size()) {
        QStringList names;
        for (qsizetype i = prev.picks.size(); i < p.picks.size(); ++i) names.append(p.picks.at(i).row.marketHashName);
        const DealLinks links = co_await cache->linksFor(std::move(names));
        p = plan(links);
    }
    const auto heldOf = [](const BudgetPlan& b) { return b.breakdown ? b.breakdown->beyondPaceMinor : 0; };
    const qint64 held = std::max(heldOf(p), heldOf(prev));
    const qint64 days = daysOr10(frame);
    const qint64 added = p.spentMinor() - prev.spentMinor();
    if (added < 1) {
        PlanState s = refusedState(state, {});
        s.frame = frame;
        s.plan = prev.withWhy(prev.why, budget);
        if (frame.paced() && held >= 1) {
            s.changes = {u"добрать можно только в темпе рынка, а он уже выбран: выгодные копии дальше есть (~"_s +
                         planMoney(held) + u"), но рынок не продаст их за "_s + QString::number(days) +
                         u" дней — нажмите «Без ограничения скорости продаж»"_s};
            s.steps = {askStep(u"Без ограничения скорости продаж"_s, u"без ограничения скорости продаж"_s)};
        } else {
            s.changes = {u"добирать нечем: даже до безубытка после всех комиссий выгодных копий больше нет — остаток "_s +
                         planMoney(budget - prev.spentMinor()) + u" лучше не тратить"_s};
        }
        co_return s;
    }
    const qint64 left = p.budget - p.spentMinor();
    const bool paceHeld = frame.paced() && double(left) >= 0.03 * double(budget) && held > 0;
    std::optional<QString> why;
    if (paceHeld) {
        why = u"Добрать можно только в темпе рынка: выгодные копии дальше есть (~"_s + planMoney(held) +
              u"), но рынок не продаст их за "_s + QString::number(days) +
              u" дней. Чтобы взять и их — «Без ограничения скорости продаж»: продаваться будет дольше."_s;
    } else if (double(left) >= 0.03 * double(budget)) {
        why = u"Добрано, сколько было: дальше копий даже на безубыток после всех комиссий нет — остаток "_s +
              planMoney(left) + u" лучше не тратить."_s;
    }
    PlanState s;
    s.frame = frame;
    s.plan = p.withWhy(why);
    s.changes = {u"добрано на "_s + planMoney(added) + u" — теперь "_s + planMoney(p.spentMinor()) + u" из "_s +
                 planMoney(budget)};
    qint64 stretched = 0;
    for (const BudgetPick& pick : p.picks) stretched += pick.stretchNote ? 1 : 0;
    if (stretched >= 1) {
        s.changes.append(QString::number(stretched) + u' ' + skinsWord(stretched) +
                         u" сверх обычных правил — отмечены «⚠» в строке: прибыль меньше или продаются дольше"_s);
    }
    if (paceHeld) {
        s.changes.append(u"дальше держит темп рынка"_s);
        s.steps = {askStep(u"Без ограничения скорости продаж"_s, u"без ограничения скорости продаж"_s)};
    }
    s.slots = state.slots;
    co_return s;
}

}  // namespace quandrel
