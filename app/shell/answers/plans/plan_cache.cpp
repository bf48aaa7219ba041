/*
 * Holds what the plans of one conversation share and keeps equal questions from being asked twice.
 * rows finds a search by its key and joins it if it is recent, else it runs search and publishes
 * the result to all who wait. session hands out one live session per recipe, linked to its
 * parents, and gives it a recent plan left by keepBuilt. Links and rarities pile up for the
 * cache's whole life, while rows and built plans age out after kRowsKeptSecs.
 */
#include "shell/answers/plans/plan_cache.h"

#include <QCoro/QCoroSignal>
#include <QSet>
#include <algorithm>
#include <stdexcept>

#include "shell/answers/plans/plan_records.h"
#include "shell/answers/plans/plan_state.h"
#include "shell/cards/plan_session.h"
#include "shell/live/shell_live.h"
#include "utils/json.h"

namespace quandrel {

namespace {

Json optionalNumber(const std::optional<double>& v) { return v ? Json(*v) : Json(nullptr); }

Json textList(const QStringList& list) {
    Json a = Json::array();
    for (const QString& s : list) a.push_back(s.toStdString());
    return a;
}

// A query with one search word alone, for the knife and glove names the server lists apart.
DealQuery wordQuery(const DealQuery& query, const QString& word) {
    // Percent limits and the container are not carried over and stay at their defaults, so a
    // word's search can be wider than the query it helps.
    DealQuery q;
    q.words = {word};
    q.kind = query.kind;
    q.minPrice = query.minPrice;
    q.maxPrice = query.maxPrice;
    q.sort = query.sort;
    q.count = query.count;
    q.venues = query.venues;
    return q;
}

}  // namespace

PlanCache::PlanCache(ShellLive* live, Clock clock) : _live(live), _clock(std::move(clock)) {}

QDateTime PlanCache::now() const { return _clock ? _clock() : QDateTime::currentDateTimeUtc(); }

// Two queries equal in these parts share one search, so a part that changes the rows has to be in
// the key. The JSON form keeps borders and gaps apart: words "a", "b" differ from "a b", and no
// price limit differs from a limit of 0.
QString PlanCache::keyOf(const DealQuery& query, bool verify, qint64 limit) {
    Json key = Json::array();
    key.push_back(textList(query.words));
    key.push_back(query.kind ? Json(query.kind->toStdString()) : Json(nullptr));
    key.push_back(optionalNumber(query.minPrice));
    key.push_back(optionalNumber(query.maxPrice));
    key.push_back(optionalNumber(query.minPercent));
    key.push_back(optionalNumber(query.maxPercent));
    key.push_back(query.sort.toStdString());
    key.push_back(textList(query.venues));
    key.push_back(query.container ? Json(query.container->toStdString()) : Json(nullptr));
    key.push_back(verify);
    key.push_back(limit);
    return QString::fromStdString(key.dump());
}

QCoro::Task<QList<BuyRecommendation>> PlanCache::rows(DealQuery query, bool fresh, qint64 limit, bool verify) {
    const QString key = keyOf(query, verify, limit);
    if (!fresh) {
        const auto it = _rows.find(key);
        // Age counts from the start of the search: at 599 seconds the entry is shared, at 600 it
        // is asked again.
        if (it != _rows.end() && it->second.at.secsTo(now()) < kRowsKeptSecs) {
            std::shared_ptr<PendingRows> shared = it->second.pending;
            if (!shared->done) co_await qCoro(shared.get(), &PendingRows::finished);
            if (shared->error) std::rethrow_exception(shared->error);
            QList<BuyRecommendation> kept = shared->rows;
            co_return kept;
        }
    }
    auto pending = std::make_shared<PendingRows>();
    // Entries past their time are only ever asked again, so they go when a new one comes.
    const QDateTime at = now();
    // A search still running is kept whatever its age, so later sweeps drop only finished ones.
    for (auto it = _rows.begin(); it != _rows.end();) {
        if (it->second.pending->done && it->second.at.secsTo(at) >= kRowsKeptSecs) it = _rows.erase(it);
        else ++it;
    }
    // Stored before the search starts so that others can join it. Replacing an entry does not
    // disturb its askers, who hold the old run themselves.
    _rows[key] = Kept{at, pending};
    try {
        pending->rows = co_await search(std::move(query), verify, limit);
    } catch (...) {
        pending->error = std::current_exception();
    }
    if (pending->error) {
        // Looked up again because the table may have changed during the wait, and removed only if
        // it is still this run. It goes before finish, so a waiter that retries at once starts a
        // new search.
        const auto it = _rows.find(key);
        if (it != _rows.end() && it->second.pending == pending) _rows.erase(it);
    }
    pending->finish();
    if (pending->error) std::rethrow_exception(pending->error);
    QList<BuyRecommendation> found = pending->rows;
    co_return found;
}

QCoro::Task<QList<BuyRecommendation>> PlanCache::search(DealQuery query, bool verify, qint64 limit) {
    ShellLive* live = _live.data();
    if (!live) throw std::runtime_error("the live store is gone");
    // Extra word searches are made only for a query without words of its own.
    const QStringList more = query.words.isEmpty() ? kindSearchWords(query.kind) : QStringList();
    DealQuery own = query;
    // A failure here goes to the caller, unlike one in the word searches below, which loses only
    // that word's rows.
    const DealsPage page = co_await live->findDealsPage(std::move(own), verify, limit);
    QList<BuyRecommendation> joined = page.rows;
    if (more.isEmpty()) co_return joined;
    for (const QString& word : more) {
        // The store can go away during any wait, so it is checked again for each word; the rows
        // found so far are still returned.
        QPointer<ShellLive> still = _live;
        if (!still) break;
        try {
            DealQuery one = wordQuery(query, word);
            const DealsPage extra = co_await still->findDealsPage(std::move(one), verify, 100);
            joined += extra.rows;
        } catch (...) {
            // A word's search only thins the list out.
        }
    }
    // The first row of a name stays, so the query's own rows win over those of the words. The
    // joined list is not cut back to limit.
    QSet<QString> seen;
    QList<BuyRecommendation> once;
    for (const BuyRecommendation& row : joined) {
        if (seen.contains(row.marketHashName)) continue;
        seen.insert(row.marketHashName);
        once.append(row);
    }
    // Rows from several searches need one common order. Equal scores keep the order in which they
    // were found.
    std::stable_sort(once.begin(), once.end(),
                     [](const BuyRecommendation& a, const BuyRecommendation& b) { return planScore(a) > planScore(b); });
    co_return once;
}

std::shared_ptr<PlanSession> PlanCache::session(const PlanSpec& spec) {
    const QString key = spec.key();
    if (const auto it = _sessions.find(key); it != _sessions.end()) {
        if (std::shared_ptr<PlanSession> kept = it->second.lock()) return kept;
        _sessions.erase(it);
    }
    std::shared_ptr<PlanSession> parent;
    // Calls itself with one edit fewer until none is left, so two edits make the root, then the
    // first edit, then this one.
    if (!spec.ops.isEmpty()) parent = session(spec.before());
    auto made = std::make_shared<PlanSession>();
    made->spec = spec;
    made->parent = std::move(parent);
    // Needs the cache to be owned by a shared_ptr; otherwise this throws.
    made->cache = shared_from_this();
    if (const auto kept = _built.find(key); kept != _built.end()) {
        if (kept->second.at.secsTo(now()) < kRowsKeptSecs)
            made->built = kept->second.state;
        else
            _built.erase(kept);
    }
    // Dead entries go first, so only live sessions count towards the limit. Clearing the table
    // ends no session, but a recipe asked for again then gets a second session object.
    std::erase_if(_sessions, [](const auto& entry) { return entry.second.expired(); });
    if (_sessions.size() > kSessionsKept) _sessions.clear();
    _sessions[key] = made;
    return made;
}

void PlanCache::keepBuilt(const QString& recipeKey, std::shared_ptr<const PlanState> state) {
    if (!state) return;
    // A step that runs code or carries a card could hold a session, and through it this cache.
    const bool plain = std::all_of(state->steps.cbegin(), state->steps.cend(),
                                   [](const IntentStep& s) { return !s.run && !s.plan && !s.answer; });
    if (!plain) return;
    const QDateTime at = now();
    std::erase_if(_built, [&](const auto& entry) { return entry.second.at.secsTo(at) >= kRowsKeptSecs; });
    // Emptied before the insert, so the table never holds more than kSessionsKept plans.
    if (_built.size() >= kSessionsKept) _built.clear();
    _built[recipeKey] = KeptPlan{at, std::move(state)};
}

// Returns the whole link table, not just the names asked for. A name the answer leaves out is not
// remembered as missing and is asked for again next time.
QCoro::Task<DealLinks> PlanCache::linksFor(QStringList names) {
    QStringList missing;
    for (const QString& n : names) {
        if (!_links.contains(n) && !missing.contains(n)) missing.append(n);
    }
    ShellLive* live = _live.data();
    if (!missing.isEmpty() && live) {
        try {
            QStringList asked = missing;
            const QMap<QString, QMap<QString, QString>> got = co_await live->venueLinks(std::move(asked));
            for (auto it = got.begin(); it != got.end(); ++it) _links.insert(it.key(), it.value());
        } catch (...) {
            // Plans are made with the links known.
        }
    }
    DealLinks known = _links;
    co_return known;
}

QCoro::Task<QHash<QString, QString>> PlanCache::rarities() {
    // An empty table that was really read counts as read; a failed read stores nothing, so the
    // next call tries again.
    if (_rarities) {
        QHash<QString, QString> kept = *_rarities;
        co_return kept;
    }
    ShellLive* live = _live.data();
    if (!live) co_return {};
    try {
        QHash<QString, QString> table = co_await live->skinRarities();
        _rarities = table;
        co_return table;
    } catch (...) {
        co_return {};
    }
}

}  // namespace quandrel
