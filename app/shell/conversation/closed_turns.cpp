/*
 * Keeps the closed questions of one user in memory and in preferences, hides them from restored
 * turns, and hands their server ids to a removal hook after a delay. A close goes through add,
 * which saves first and then starts a timer, and remove undoes both while the timer still waits.
 * When the timer fires, it collects the ids and launches the hook as a coroutine. Everything
 * shares one state object without a lock, and the timers need a running event loop on the calling
 * thread. The hook must be set before add is called, because a close without one is saved but gets
 * no timer.
 */
#include "shell/conversation/closed_turns.h"

#include <QPointer>
#include <QSet>
#include <QTimer>
#include <cstdlib>
#include <map>
#include <memory>

#include "l10n/thread_texts.h"
#include "platform/launcher.h"
#include "platform/preferences.h"
#include "platform/state_scope.h"
#include "services/last_figures.h"
#include "utils/json.h"

namespace quandrel {

namespace {

// The list and the timers belong to the user named here, so a change of user has to replace them
// together.
struct ClosedTurnsState {
    std::optional<QString> user;
    // Needed beside the user, because an empty user is a valid one ("-") and would otherwise look
    // as if its list had been read already.
    bool loaded = false;
    // The sign-out hook, held for the last figures it was installed on.
    LastFigures* hookedOn = nullptr;
    LastFigures::ClearRegistration signOut;
    ClosedTurns::RemovalHook hook;
    // Oldest first, so trimming to the limit erases from the front.
    std::vector<ClosedTurn> closed;
    std::map<QString, std::unique_ptr<QTimer>> pending;
    std::optional<std::chrono::milliseconds> delay;
};

// Never destroyed: its timers must not outlive the application's event loop at exit.
ClosedTurnsState& closedTurnsState() {
    static auto* state = new ClosedTurnsState;
    return *state;
}

// Null until a state scope is installed. Callers then work from memory alone, and neither reading
// nor saving reports anything.
Preferences* closedTurnsStore() {
    StateScope* scope = StateScope::installed();
    return scope ? &scope->get<Preferences>() : nullptr;
}

// The time is part of the key, so the same words closed at two moments wait separately: "btc" at
// 5000 ms gives "btc@5000".
QString closedPendingKey(const QString& words, qint64 ms) { return words + QLatin1Char('@') + QString::number(ms); }

void closedCancelPending() {
    ClosedTurnsState& s = closedTurnsState();
    for (auto& [key, timer] : s.pending) {
        if (timer) timer->stop();
    }
    s.pending.clear();
}

// Writes the whole list each time as pairs, for example [["btc",5000]]. The reader in load accepts
// exactly this shape, so the two must change together.
void closedSave() {
    ClosedTurnsState& s = closedTurnsState();
    Preferences* store = closedTurnsStore();
    if (!store) return;
    Json list = Json::array();
    for (const ClosedTurn& t : s.closed) list.push_back(Json::array({fromQString(t.words), t.ms}));
    try {
        store->setString(ClosedTurns::keyOf(s.user), QString::fromUtf8(dumpJson(list)));
    } catch (...) {
        // A failed write leaves the closed turns in memory for this run.
    }
}

// Runs at every load, even when the list is already in memory. It registers again only if the
// figures object has changed or the earlier registration is no longer active.
void closedInstallSignOut() {
    StateScope* scope = StateScope::installed();
    if (!scope) return;
    ClosedTurnsState& s = closedTurnsState();
    LastFigures* figures = &scope->get<LastFigures>();
    if (s.hookedOn == figures && s.signOut.active()) return;
    s.hookedOn = figures;
    s.signOut = figures->alsoClear(QStringLiteral("oracle-closed"), [] { ClosedTurns::signedOut(); });
}

// Timers are stopped only when the user really differs. The list is emptied either way, since load
// fills it again from the store.
void closedBecomeUser(const std::optional<QString>& userId) {
    ClosedTurnsState& s = closedTurnsState();
    if (s.user != userId) closedCancelPending();
    s.user = userId;
    s.closed.clear();
}

// The index of the stored question nearest the closed time, within 3 minutes; -1 when none.
int closedNearest(const std::vector<OracleTurn>& turns, const QString& words, qint64 ms) {
    int best = -1;
    qint64 bestGap = 0;
    for (int i = 0; i < int(turns.size()); ++i) {
        const OracleTurn& t = turns[std::size_t(i)];
        if (t.role != QStringLiteral("user") || !t.createdAt || !t.createdAt->isValid()) continue;
        if (ClosedTurns::wordsOf(t.text) != words) continue;
        // Times may differ by up to 180000 ms inclusive: a close at 200000 matches a turn at
        // 20000, but not one at 19999. Of two equally near turns the earlier one wins, because
        // only a smaller gap replaces the best.
        const qint64 gap = std::llabs(t.createdAt->toMSecsSinceEpoch() - ms);
        if (gap > ClosedTurns::kNearMs) continue;
        if (best < 0 || gap < bestGap) {
            best = i;
            bestGap = gap;
        }
    }
    return best;
}

// Keeps the order of first appearance and stops at the limit, so ids appended by an earlier call
// take precedence over later ones.
void closedAppendDistinct(QStringList& into, const QStringList& ids, QSet<QString>& seen) {
    for (const QString& id : ids) {
        if (into.size() >= ClosedTurns::kMaxIds) return;
        if (seen.contains(id)) continue;
        seen.insert(id);
        into.append(id);
    }
}

// The arguments are taken by value because the coroutine can outlive the timer slot that started
// it. Its own copy of the hook also keeps the callable's captures alive until the removal ends.
QCoro::Task<> closedRunRemoval(ClosedTurns::RemovalHook hook, QString question, QDateTime at, ClosedIds ids) {
    try {
        co_await hook(std::move(question), std::move(at), std::move(ids.ids), ids.complete);
    } catch (...) {
        // The local record still hides the turns at the next restore.
    }
}

}  // namespace

QString ClosedTurns::keyOf(const std::optional<QString>& userId) {
    return QStringLiteral("oracle.closed.") + (userId ? *userId : QStringLiteral("-"));
}

// The mark is cut before lower-casing, since it is compared in its original case: "BTC · Telegram"
// becomes "btc". Stored words and live questions both pass through here, so changing this form
// stops saved records from matching.
QString ClosedTurns::wordsOf(const QString& question) {
    const QString mark = QString::fromUtf8(thread_texts::telegramMark.ru);
    QString text = question;
    if (text.endsWith(mark)) text.chop(mark.size());
    return text.trimmed().toLower();
}

const std::vector<ClosedTurn>& ClosedTurns::closed() { return closedTurnsState().closed; }

int ClosedTurns::pendingCount() { return int(closedTurnsState().pending.size()); }

void ClosedTurns::setRemovalDelay(std::optional<std::chrono::milliseconds> delay) { closedTurnsState().delay = delay; }

void ClosedTurns::setRemovalHook(RemovalHook hook) { closedTurnsState().hook = std::move(hook); }

bool ClosedTurns::hasRemovalHook() { return bool(closedTurnsState().hook); }

void ClosedTurns::load(const std::optional<QString>& userId) {
    closedInstallSignOut();
    ClosedTurnsState& s = closedTurnsState();
    // A list already read for this user is kept, so calling load repeatedly neither reads the
    // store again nor disturbs the timers.
    if (s.loaded && s.user == userId) return;
    closedBecomeUser(userId);
    // Set before the store is read, so a missing or unreadable value counts as loaded and is not
    // tried again for this user.
    s.loaded = true;
    Preferences* store = closedTurnsStore();
    if (!store) return;
    const std::optional<QString> stored = store->string(keyOf(userId));
    if (!stored) return;
    try {
        const Json list = parseJson(stored->toUtf8());
        if (!list.is_array()) return;
        for (const Json& item : list) {
            // A malformed pair is skipped by itself and the rest of the list still loads. Only an
            // exception, such as broken JSON, empties the whole list.
            if (!item.is_array() || item.size() != 2 || !item[0].is_string() || !item[1].is_number_integer()) continue;
            s.closed.push_back(ClosedTurn{toQString(item[0]), item[1].get<qint64>()});
        }
        while (int(s.closed.size()) > kMaxClosed) s.closed.erase(s.closed.begin());
    } catch (...) {
        s.closed.clear();
    }
}

void ClosedTurns::add(const std::optional<QString>& userId, const QString& question, const QDateTime& at,
                      std::function<ClosedIds()> idsNow) {
    // Another user's list is read first, so their earlier closes are not written over.
    if (!closedTurnsState().loaded || closedTurnsState().user != userId) load(userId);
    ClosedTurnsState& s = closedTurnsState();
    const QString words = wordsOf(question);
    const qint64 ms = at.toMSecsSinceEpoch();
    s.closed.push_back(ClosedTurn{words, ms});
    while (int(s.closed.size()) > kMaxClosed) s.closed.erase(s.closed.begin());
    // Saved before the hook is looked at, so the close holds after a restart even if the server
    // removal does not happen.
    closedSave();
    if (!s.hook) return;
    const QString key = closedPendingKey(words, ms);
    // Closing the same words at the same millisecond again restarts the wait instead of leaving
    // two timers for one turn.
    if (auto old = s.pending.find(key); old != s.pending.end()) {
        if (old->second) old->second->stop();
        s.pending.erase(old);
    }
    auto timer = std::make_unique<QTimer>();
    timer->setSingleShot(true);
    timer->setInterval(s.delay.value_or(kRemovalDelay));
    // The ids are asked for when the timer fires, not at the close, so ids that arrived during the
    // wait are included. The key is captured rather than the timer, and a missing entry means the
    // removal was withdrawn.
    QObject::connect(timer.get(), &QTimer::timeout, [key, question, at, idsNow = std::move(idsNow)] {
        ClosedTurnsState& st = closedTurnsState();
        auto it = st.pending.find(key);
        if (it == st.pending.end()) return;
        // The timer is deleted later: this slot runs inside it.
        it->second.release()->deleteLater();
        st.pending.erase(it);
        const ClosedTurns::RemovalHook hook = st.hook;
        if (!hook) return;
        ClosedIds ids;
        try {
            if (idsNow) ids = idsNow();
        } catch (...) {
            // Without ids the server removal is given up, while the saved record goes on hiding
            // the turn.
            return;
        }
        launch(closedRunRemoval(hook, question, at, std::move(ids)));
    });
    timer->start();
    s.pending[key] = std::move(timer);
}

// The timer is found by the exact millisecond, so pass the same time that was given to add. The
// saved record is matched more loosely, within three minutes.
void ClosedTurns::remove(const QString& question, const QDateTime& at) {
    ClosedTurnsState& s = closedTurnsState();
    const QString words = wordsOf(question);
    const qint64 ms = at.toMSecsSinceEpoch();
    if (auto it = s.pending.find(closedPendingKey(words, ms)); it != s.pending.end()) {
        if (it->second) it->second->stop();
        s.pending.erase(it);
    }
    std::erase_if(s.closed, [&](const ClosedTurn& t) { return t.words == words && std::llabs(t.ms - ms) <= kNearMs; });
    closedSave();
}

// An answer has no record of its own and shares the fate of the question before it. With turns
// question A, answer, question B, answer and A closed, indexes 0 and 1 go and 2 and 3 stay. Turns
// before the first question are kept.
std::vector<OracleTurn> ClosedTurns::without(const std::vector<OracleTurn>& turns) {
    const ClosedTurnsState& s = closedTurnsState();
    if (s.closed.empty()) return turns;
    QSet<int> gone;
    for (const ClosedTurn& c : s.closed) {
        const int i = closedNearest(turns, c.words, c.ms);
        if (i >= 0) gone.insert(i);
    }
    if (gone.isEmpty()) return turns;
    std::vector<OracleTurn> kept;
    bool dropping = false;
    for (int i = 0; i < int(turns.size()); ++i) {
        const OracleTurn& t = turns[std::size_t(i)];
        if (t.role == QStringLiteral("user")) dropping = gone.contains(i);
        if (!dropping) kept.push_back(t);
    }
    return kept;
}

QStringList ClosedTurns::idsOf(const std::vector<OracleTurn>& turns, const QString& question, const QDateTime& at) {
    const int i = closedNearest(turns, wordsOf(question), at.toMSecsSinceEpoch());
    if (i < 0) return {};
    QStringList ids;
    for (int k = i; k < int(turns.size()) && ids.size() < kMaxIds; ++k) {
        const OracleTurn& t = turns[std::size_t(k)];
        // The next question ends the run, so ids of a later exchange are not removed with this
        // one.
        if (k > i && t.role == QStringLiteral("user")) break;
        if (t.id) ids.append(*t.id);
    }
    return ids;
}

QCoro::Task<QStringList> ClosedTurns::idsToRemove(QStringList ids, bool complete, Lookup lookup) {
    QStringList out;
    QSet<QString> seen;
    closedAppendDistinct(out, ids, seen);
    // Complete but empty still goes to the lookup, because there would be nothing to remove
    // otherwise.
    if (complete && !ids.isEmpty()) co_return out;
    if (lookup) {
        const QStringList found = co_await lookup();
        closedAppendDistinct(out, found, seen);
    }
    co_return out;
}

// Timers are stopped first, so no removal for the old user starts later. The hook is dropped too
// and has to be set again for the next session, while the stored list stays in preferences.
void ClosedTurns::signedOut() {
    ClosedTurnsState& s = closedTurnsState();
    closedCancelPending();
    s.hook = nullptr;
    s.closed.clear();
    s.user.reset();
    s.loaded = false;
}

}  // namespace quandrel
