#include "shell/chat/current/briefing_opening.h"

#include <QPointer>

#include "shell/answers/market/briefing_card.h"
#include "shell/conversation/oracle_thread.h"
#include "shell/live/shell_live.h"

namespace quandrel {
namespace {

// Whether the watch is over: shown now, or no longer wanted.
bool briefingSettled(ShellLive* live, OracleThread* thread) {
    if (!live || !thread || thread->isDisposed() || live->isDisposed()) return true;
    if (!freshThread(*thread)) return true;
    if (!live->loaded()) return false;
    const QList<OracleEntryPtr> old = thread->entries();
    for (const OracleEntryPtr& e : old) thread->remove(e);
    thread->append(OracleEntry::answer(briefingCard(*live)));
    thread->notifyChanged();
    return true;
}

}  // namespace

bool freshThread(const OracleThread& thread) {
    const QList<OracleEntryPtr>& entries = thread.entries();
    if (entries.size() != 1) return false;
    const OracleEntry& only = *entries.first();
    return only.saidText() && !only.asked() && !only.card() && !only.isPending();
}

void openWithBriefing(ShellLive* live, OracleThread* thread, QObject* owner) {
    if (briefingSettled(live, thread)) return;
    // The watch lives in its own object, so ending it drops the connection with it.
    auto* watch = new QObject(owner);
    QPointer<ShellLive> store(live);
    QPointer<OracleThread> held(thread);
    QObject::connect(live, &ShellLive::changed, watch, [watch, store, held] {
        if (briefingSettled(store.data(), held.data())) watch->deleteLater();
    });
}

}  // namespace quandrel
