/*
 * Keeps one handler together with its owner in the current scope's holder, which the static
 * methods reach through hook(). Detaching and the owner's destruction both end in drop.
 */
#include "state/dorudod_ask.h"

namespace quandrel {

DorudodAsk& DorudodAsk::hook() { return holder<DorudodAsk>(); }

void DorudodAsk::attach(QObject* owner, Handler handler) {
    if (!owner || !handler) return;
    DorudodAsk& h = hook();
    // Without this, the destruction of an earlier owner would drop the handler attached after it.
    QObject::disconnect(h._ownerGone);
    h._owner = owner;
    h._handler = std::move(handler);
    h._ownerGone = QObject::connect(owner, &QObject::destroyed, &h, [&h] { h.drop(); });
    Q_EMIT h.changed();
}

void DorudodAsk::detach(QObject* owner) {
    DorudodAsk& h = hook();
    if (!h._handler || h._owner != owner) return;
    h.drop();
}

bool DorudodAsk::attached() {
    const DorudodAsk& h = hook();
    // The guarded pointer clears itself when the owner dies, so both parts are checked.
    return h._handler && h._owner;
}

void DorudodAsk::ask(const QString& request) {
    if (!attached()) return;
    // A copy: the handler may detach itself while it runs.
    const Handler handler = hook()._handler;
    handler(request);
}

QString DorudodAsk::whyPriceOf(const QString& marketHashName) {
    return QStringLiteral("почему такая цена у ") + marketHashName;
}

void DorudodAsk::drop() {
    QObject::disconnect(_ownerGone);
    _owner.clear();
    _handler = nullptr;
    Q_EMIT changed();
}

}  // namespace quandrel
