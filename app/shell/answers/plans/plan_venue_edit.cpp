// The venues edit: keep the plan's skins on the venues left and send only the money no skin can
// use any more to new ones.
#include <QHash>
#include <QSet>
#include <cmath>

#include "l10n/plan_edit_texts.h"
#include "shell/answers/plans/plan_build.h"
#include "shell/answers/plans/plan_copies.h"
#include "shell/answers/plans/plan_ops.h"
#include "shell/answers/plans/set_builder.h"

namespace quandrel {

namespace {

using namespace Qt::StringLiterals;
namespace pet = planEditTexts;

// Reads the text constants as UTF-8, so pet:: strings must be stored in that encoding.
QString venueEditText(const char* text) { return QString::fromUtf8(text); }

QStringList venueLabelsOf(const QStringList& ids) {
    QStringList out;
    for (const QString& id : ids) out.append(wishVenueLabel(id));
    return out;
}

// Names whichever list is shorter: the venues left out when they are fewer, else the ones kept. If
// buyingVenues() holds five ids, three allowed leave two missing and 2 < 3 picks the "without"
// wording, while two allowed leave three missing and pick "only". A full list is recognised by its
// size alone, so allowed must hold distinct buying venues.
QString venueHeadLine(const QStringList& allowed) {
    const QStringList& five = buyingVenues();
    if (allowed.size() == five.size()) return venueEditText(pet::kAnyVenue);
    QStringList missing;
    for (const QString& v : five) {
        if (!allowed.contains(v)) missing.append(v);
    }
    if (missing.size() < allowed.size())
        return venueEditText(pet::kVenuesWithout) + venueLabelsOf(missing).join(u", "_s);
    return venueEditText(pet::kVenuesOnly) + venueLabelsOf(allowed).join(venueEditText(pet::kAnd));
}

}  // namespace

VenueWish venueWishOf(const PlanOp& op) {
    VenueWish w;
    w.only = op.v;
    w.out = op.vo;
    w.back = op.vb;
    w.anyVenue = op.va;
    return w;
}

// Lists the venues the planned copies draw on, once each in order of first use, rather than
// everything in pick.buys. planVenuesEdit also uses the string as a comparison key: a skin counts
// as moved when this text differs before and after.
QString venuesOf(const BudgetPick& pick) {
    QStringList labels;
    for (const PlanCopy& c : pick.planned) {
        if (c.buyIndex < 0 || c.buyIndex >= pick.buys.size()) continue;
        const QString label = wishVenueLabel(pick.buys.at(c.buyIndex).venue);
        if (!labels.contains(label)) labels.append(label);
    }
    return labels.join(u", "_s);
}

// A plan with a set ask is built again whole and compared slot by slot; any other plan is rebuilt
// pick by pick, and planWith gets the result as fixed picks. state is taken by value, so the
// coroutine owns it and prev, a reference into it, stays valid across each co_await.
QCoro::Task<PlanState> planVenuesEdit(PlanState state, PlanOp op, std::shared_ptr<PlanCache> cache) {
    const VenueWish wish = venueWishOf(op);
    const PlanFrame& prev = state.frame;
    if (wish.emptiesFrom(prev.venues)) co_return refusedState(state, {venueEditText(pet::kNoVenueLeft)});
    const QStringList a = wish.applyTo(prev.venues);
    // An empty list stands for no restriction: allowed widens to the full list for filtering and
    // wording, while the frame stores the empty list.
    const QStringList allowed = a.isEmpty() ? buyingVenues() : a;
    PlanFrame::Changes c;
    c.venues = a;
    const PlanFrame frame = prev.copyWith(c);
    const QString head = venueHeadLine(allowed);
    QMap<QString, QString> oldTexts;
    for (const BudgetPick& p : state.plan.picks) oldTexts.insert(p.row.marketHashName, venuesOf(p));

    if (frame.setAsk) {
        SetAsk ask = *frame.setAsk;
        std::optional<PlanFrame> within = frame;
        SetPlan set = co_await buildSetPlan(std::move(ask), std::move(cache), std::move(within));
        PlanState s;
        s.frame = set.frame;
        s.plan = set.plan;
        s.slots = set.slots;
        QMap<QString, QString> newTexts;
        for (const BudgetPick& p : set.plan.picks) newTexts.insert(p.row.marketHashName, venuesOf(p));
        QStringList lines;
        // Slots are paired by key, and one that had no skin before is passed over. The others end
        // in one of three ways: no skin now, the same skin (a line only if its venues changed), or
        // another skin in its place.
        for (const SetSlotPick& old : state.slots) {
            if (!old.name) continue;
            std::optional<SetSlotPick> now;
            for (const SetSlotPick& sp : set.slots) {
                if (sp.slot.key == old.slot.key) now = sp;
            }
            if (!now || !now->name) {
                lines.append(venueEditText(pet::kNoSwapOnA) + planName(*old.name) + venueEditText(pet::kNoSwapOnB));
            } else if (*now->name == *old.name) {
                const QString text = newTexts.value(*old.name);
                if (newTexts.contains(*old.name) && !text.isEmpty() && text != oldTexts.value(*old.name)) {
                    lines.append(planName(*old.name) + venueEditText(pet::kNowOn) + text);
                }
            } else {
                QString line = venueEditText(pet::kInstead) + planName(*old.name) + u" — "_s + planName(*now->name);
                if (newTexts.contains(*now->name)) line += venueEditText(pet::kOn) + newTexts.value(*now->name);
                lines.append(line);
            }
        }
        s.changes = QStringList{head} + lines;
        if (lines.isEmpty()) s.changes.append(venueEditText(pet::kSetVenuesSame));
        co_return s;
    }

    const QList<BuyRecommendation> rows = co_await cache->rows(frame.listQuery().withBar(std::nullopt), false, frame.rowsLimit());
    QStringList names;
    for (const BudgetPick& p : state.plan.picks) names.append(p.row.marketHashName);
    const DealLinks links = co_await cache->linksFor(std::move(names));
    // Positions, not copies: the rows are many and heavy.
    QHash<QString, qsizetype> byName;
    byName.reserve(rows.size());
    // insert replaces, so of two rows with one name the later position stays. The loop below keeps
    // pointers into rows, which must not change meanwhile.
    for (qsizetype i = 0; i < rows.size(); ++i) byName.insert(rows.at(i).marketHashName, i);

    // Money still free, in minor units. Each rebuilt pick lowers it, so earlier picks of the old
    // plan are served first.
    qint64 m = frame.budget;
    QList<BudgetPick> rebuilt;
    QStringList venueLines;
    QStringList fewerLines;
    QStringList lost;
    for (const BudgetPick& p : state.plan.picks) {
        QList<DealBuy> buys;
        const auto it = byName.constFind(p.row.marketHashName);
        const BuyRecommendation* row = it != byName.cend() ? &rows.at(*it) : nullptr;
        if (row) {
            const double score = planScore(*row);
            // NaN fails every comparison, so score > 0 alone would drop such a skin. Zero or a
            // negative score leaves buys empty, and the skin is lost.
            if (score > 0 || std::isnan(score)) {
                for (const DealBuy& b : buyChoices(*row, links)) {
                    if (allowed.contains(b.venue)) buys.append(b);
                }
            }
        }
        QList<PlanCopy> taken;
        if (!buys.isEmpty()) {
            const QList<PlanCopy> candidates = planCopies(buys, p.copies, frame.capMinor, frame.unpaced());
            qint64 run = 0;
            for (const PlanCopy& copy : candidates) {
                // Stops at the first copy that does not fit, so taken is a prefix of the
                // candidates. With 1000 left and copies of 400, 400 and 300, run reaches 800, 1100
                // is too much, and two copies stay.
                if (planAdd(run, copy.outlayMinor) > m) break;
                run = planAdd(run, copy.outlayMinor);
                taken.append(copy);
            }
        }
        const QString name = planName(p.row.marketHashName);
        // Reached when the skin has no row, a score that is not positive, no allowed venue or no
        // affordable copy. Past this check buys was filled, so row is not null when it is
        // dereferenced below.
        if (taken.isEmpty()) {
            lost.append(name);
            continue;
        }
        BudgetPick base;
        base.row = *row;
        base.buys = buys;
        const BudgetPick pick = cutPick(base, taken.size(), taken);
        m -= pick.outlayMinor;
        rebuilt.append(pick);
        const QString text = venuesOf(pick);
        if (text != oldTexts.value(p.row.marketHashName)) venueLines.append(name + venueEditText(pet::kNowOn) + text);
        if (pick.copies < p.copies) {
            fewerLines.append(venueEditText(pet::kFewerAt) + name + u' ' + countPhrase(pick.copies) +
                              venueEditText(pet::kInsteadOf) + QString::number(p.copies));
        }
    }
    PlanWithOptions named;
    named.fixed = rebuilt;
    const BudgetPlan planned = co_await planWith(frame, rows, cache, std::move(named));
    // Everything after the first rebuilt.size() picks counts as new, which relies on planWith
    // keeping the fixed picks in front.
    const QList<BudgetPick> added = planned.picks.mid(rebuilt.size());
    PlanState s;
    s.frame = frame;
    // The reason text is carried over only when something was added. Once the old plan was marked
    // concentrated, the mark stays.
    s.plan = planned.withWhy(added.isEmpty() ? std::nullopt : planned.why, std::nullopt, std::nullopt,
                             planned.concentrated || state.plan.concentrated);
    s.changes = {head};
    s.changes += venueLines;
    if (!lost.isEmpty() && !added.isEmpty())
        s.changes.append(venueEditText(pet::kInstead) + lost.join(u", "_s) + u" — "_s + picksSaid(added));
    else if (!lost.isEmpty())
        s.changes.append(venueEditText(pet::kNoSwapOnA) + lost.join(u", "_s) + venueEditText(pet::kNoSwapOnB));
    else if (!added.isEmpty()) s.changes.append(venueEditText(pet::kFreedMoney) + picksSaid(added));
    s.changes += fewerLines;
    if (venueLines.isEmpty() && lost.isEmpty() && added.isEmpty() && fewerLines.isEmpty()) {
        s.changes.append(venueEditText(pet::kPlanVenuesSame));
    }
    const qint64 left = s.plan.budget - s.plan.spentMinor();
    // The top-up step needs more than 3% of the budget left over: with a budget of 100000, 2900
    // offers nothing and 3100 does.
    if (double(left) > 0.03 * double(prev.budget)) s.steps = {topUpStep(left)};
    QSet<QString> gone;
    QSet<QString> kept;
    for (const BudgetPick& p : rebuilt) kept.insert(p.row.marketHashName);
    for (const BudgetPick& p : state.plan.picks) {
        // Compared with rebuilt only, so newly added picks do not keep an old slot alive.
        if (!kept.contains(p.row.marketHashName)) gone.insert(p.row.marketHashName);
    }
    s.slots = setSlotsWithout(state.slots, gone);
    co_return s;
}

}  // namespace quandrel
