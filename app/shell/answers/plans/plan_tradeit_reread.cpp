// A first plan's card while Tradeit still reads offers: its note, and the callback that builds the
// plan again from fresh rows once the reading has had its time.
#include <algorithm>

#include "l10n/plan_edit_texts.h"
#include "platform/async_utils.h"
#include "shell/answers/plans/plan_build.h"
#include "shell/answers/plans/plan_set.h"
#include "shell/answers/plans/plan_step_card.h"
#include "shell/answers/plans/tradeit_notes.h"
#include "shell/cards/plan_session.h"
#include "shell/live/shell_live.h"

namespace quandrel {

namespace {

using namespace Qt::StringLiterals;
namespace pet = planEditTexts;

QString rereadText(const char* text) { return QString::fromUtf8(text); }

// Cheaper offers that the plan is missing and that live data reports as still being read. An
// absent session, cache or live object gives an empty list, which callers take as nothing to wait
// for.
QStringList readingNames(const std::shared_ptr<PlanSession>& session, const BudgetPlan& plan) {
    const QStringList unread = tradeitUnreadCheaper(plan);
    if (unread.isEmpty() || !session || !session->cache || !session->cache->live()) return {};
    return session->cache->live()->tradeitStillReading(unread);
}

// The longest reading time, in seconds, among the names; one without an entry counts as 0.
qint64 longestOf(const std::shared_ptr<PlanSession>& session, const QStringList& names) {
    qint64 longest = 0;
    if (!session || !session->cache || !session->cache->live()) return 0;
    const QMap<QString, qint64>& reading = session->cache->live()->tradeitReading;
    for (const QString& n : names) longest = std::max(longest, reading.value(n, 0));
    return longest;
}

// Waits, builds the plan again, and then either waits once more or answers with a new card. The
// arguments are held by value, since the coroutine runs on long after the callback's caller has
// moved on.
QCoro::Task<std::optional<IntentAnswer>> rereadAgain(std::shared_ptr<PlanSession> session,
                                                     std::shared_ptr<const PlanState> state, QList<IntentStep> extra,
                                                     std::optional<QString> lead, int attempt, QStringList names) {
    const std::chrono::milliseconds wait = tradeitWaitFor(longestOf(session, names), attempt);
    // The wait function is copied before the await, so replacing it in the meantime does not
    // affect the call in progress.
    TradeitWait waiter = tradeitAgainWait();
    co_await waiter(wait);
    std::shared_ptr<const PlanState> fresh;
    try {
        std::shared_ptr<PlanSession> asked = session;
        fresh = co_await sessionReread(std::move(asked));
    } catch (...) {
        // A failed reread gives no new card.
        co_return std::nullopt;
    }
    const QStringList still = readingNames(session, fresh->plan);
    // Same copies, same spending and names still being read mean there is nothing new to tell, so
    // no card is made and the next attempt runs at once inside this one. The chain ends because
    // tradeitAgainFor() returns nothing for attempts above 1.
    if (tradeitCopiesIn(fresh->plan, names) == tradeitCopiesIn(state->plan, names) &&
        fresh->plan.spentMinor() == state->plan.spentMinor() && !still.isEmpty()) {
        AgainCallback next = tradeitAgainFor(session, fresh, extra, lead, attempt + 1);
        if (!next) co_return std::nullopt;
        co_return co_await next();
    }
    QString read = tradeitReadLine(state->plan, fresh->plan, names, still.isEmpty());
    if (lead && !lead->isEmpty()) read = *lead + u' ' + read;
    IntentAnswer card = co_await planStateCard(session, fresh, extra, read);
    // The plan changed but some names are still open, so the new card gets its own callback if an
    // attempt remains.
    if (!still.isEmpty()) card.again = tradeitAgainFor(session, fresh, extra, lead, attempt + 1);
    co_return withTradeitReading(std::move(card), session, *fresh);
}

}  // namespace

// Returns a reference to the shared function, so a caller can put another wait in place of the
// real sleep.
TradeitWait& tradeitAgainWait() {
    static TradeitWait wait = [](std::chrono::milliseconds d) { return sleepFor(d); };
    return wait;
}

// The first wait is the longest reading time plus a second, held between 16 and 30: 5 gives 16, 20
// gives 21 and 90 gives 30. Later attempts wait a flat 25 seconds.
std::chrono::milliseconds tradeitWaitFor(qint64 longestSecs, int attempt) {
    if (attempt >= 1) return std::chrono::seconds(25);
    const qint64 secs = std::clamp<qint64>(longestSecs + 1, 16, 30);
    return std::chrono::seconds(secs);
}

IntentAnswer withTradeitReading(IntentAnswer card, const std::shared_ptr<PlanSession>& session, const PlanState& state) {
    // The note speaks of a reading in progress, so it is added only to a card that will be built
    // again.
    if (!card.again) return card;
    const QStringList names = readingNames(session, state.plan);
    if (names.isEmpty()) return card;
    const qsizetype n = names.size();
    // Counted by the plural rule, so 21 reads «21 скин».
    const QString count = QString::number(n) + u' ' + skinsWord(n);
    const qint64 longest = longestOf(session, names);
    QString time;
    // Minutes are rounded up, so 60 seconds read as 1 and 61 as 2. Below a minute the seconds are
    // shown, and 0 leaves the time out.
    if (longest >= 60) time = u" (~"_s + QString::number((longest + 59) / 60) + rereadText(pet::kRereadMinutes);
    else if (longest >= 1) time = u" (~"_s + QString::number(longest) + rereadText(pet::kRereadSeconds);
    card.lines.append(NoteLine{rereadText(pet::kRereadA) + count + time + rereadText(pet::kRereadB), NoteTone::info});
    return card;
}

// Gives an empty callback when no reread should happen: after attempts 0 and 1, for a session that
// has a parent, for set plans, and when no name is still being read. The null checks come first
// because the later tests use the session and the state.
AgainCallback tradeitAgainFor(std::shared_ptr<PlanSession> session, std::shared_ptr<const PlanState> state,
                              QList<IntentStep> extra, std::optional<QString> lead, int attempt) {
    if (attempt > 1 || !session || session->parent || !state) return {};
    if (setAskOf(session->request()) || state->frame.setAsk) return {};
    const QStringList names = readingNames(session, state->plan);
    if (names.isEmpty()) return {};
    // The names are fixed now, so the reread compares the same skins even if the list of open
    // readings changes during the wait.
    return [session, state, extra, lead, attempt, names]() {
        return rereadAgain(session, state, extra, lead, attempt, names);
    };
}

}  // namespace quandrel
